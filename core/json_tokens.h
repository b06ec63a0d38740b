#pragma once
// Splits JSON-with-comments text into tokens by byte range. It never fails:
// on broken text it still returns something sensible, which is what finding
// the start of a bad token after a syntax error needs.

#include <cstddef>
#include <string>
#include <string_view>

namespace he {

enum class JsonTokenKind {
    Punct,    // one of { } [ ] , :
    String,   // from the opening quote to the closing one
    Word,     // a number or literal, or any other run of stray characters
    Comment,  // // or /* */, or a lone slash with what follows it
    End,      // no more text
};

struct JsonToken {
    JsonTokenKind kind = JsonTokenKind::End;
    size_t begin = 0;     // byte offset of the first character
    size_t end = 0;       // byte offset one past the last character
    bool closed = true;   // false for a string or comment cut off by the end of the text
};

class JsonTokenizer {
public:
    // The text must outlive the tokenizer.
    explicit JsonTokenizer(std::string_view text);
    // The next token, comments included; End at and after the end of the text.
    JsonToken next();
    // The next token that is not a comment.
    JsonToken next_significant();

private:
    std::string_view text_;
    size_t at_ = 0;
};

// The value of a JSON string token (quotes included), escapes resolved as a
// parser would; for keys, so positions can be found under the same name.
std::string decode_json_string(std::string_view token);

}  // namespace he
