/*
 * Cuts commented JSON text into byte ranges and turns string tokens back into their values. The
 * tokenizer keeps a single offset that moves forward with each call to next(), which skips white
 * space, picks the token's kind from its first character and then finds its end.
 * next_significant() repeats that until the token is not a comment. Decoding is separate and works
 * on one string token's text, joining escaped surrogate pairs before writing them as UTF-8.
 */
#include "core/json_tokens.h"

#include <cstdint>

namespace he {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_punct(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at `at`, or -1 when they are not all there.
long read_hex4(std::string_view s, size_t at) {
    // Checked before the loop, so digits cut off by the end of the text are never read out of
    // range.
    if (at + 4 > s.size()) return -1;
    long value = 0;
    for (size_t i = at; i < at + 4; ++i) {
        int d = hex_digit(s[i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

// The code point's size picks one to four bytes: the lead byte holds the top bits, each later byte
// six more. 0xE9 is below 0x800, so it becomes 0xC3 0xA9.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

JsonTokenizer::JsonTokenizer(std::string_view text) : text_(text) {
    // The parser skips a byte order mark, so tokens must start after it too.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

JsonToken JsonTokenizer::next() {
    while (at_ < text_.size() && is_space(text_[at_])) ++at_;
    JsonToken tok;
    tok.begin = at_;
    if (at_ >= text_.size()) {
        // The offset stays put here, so each further call gives the same empty End token.
        tok.end = at_;
        return tok;
    }

    const char c = text_[at_];
    if (is_punct(c)) {
        tok.kind = JsonTokenKind::Punct;
        ++at_;
    } else if (c == '"') {
        tok.kind = JsonTokenKind::String;
        tok.closed = false;
        ++at_;
        while (at_ < text_.size()) {
            const char s = text_[at_];
            if (s == '\\') {
                // A backslash takes the next character with it, so an escaped quote does not close
                // the string. After a backslash that is the last byte this lands one past the end,
                // which the clamp below pulls back.
                at_ += 2;
            } else {
                ++at_;
                if (s == '"') {
                    tok.closed = true;
                    break;
                }
            }
        }
        if (at_ > text_.size()) at_ = text_.size();
    } else if (c == '/') {
        tok.kind = JsonTokenKind::Comment;
        const char second = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
        if (second == '/') {
            size_t nl = text_.find('\n', at_);
            // The line break is left out of the comment; the next call skips it as white space.
            at_ = nl == std::string_view::npos ? text_.size() : nl;
        } else if (second == '*') {
            size_t close = text_.find("*/", at_ + 2);
            tok.closed = close != std::string_view::npos;
            at_ = tok.closed ? close + 2 : text_.size();
        } else {
            // A slash that opens no comment: the character after it is where the
            // parser gave up, so both belong to the bad token.
            tok.closed = false;
            at_ = at_ + 2 < text_.size() ? at_ + 2 : text_.size();
        }
    } else {
        tok.kind = JsonTokenKind::Word;
        // The first character is none of those that stop the loop, so a word has at least one byte
        // and the tokenizer moves on.
        while (at_ < text_.size()) {
            const char w = text_[at_];
            if (is_space(w) || is_punct(w) || w == '"' || w == '/') break;
            ++at_;
        }
    }
    tok.end = at_;
    return tok;
}

JsonToken JsonTokenizer::next_significant() {
    JsonToken tok = next();
    while (tok.kind == JsonTokenKind::Comment) tok = next();
    return tok;
}

std::string decode_json_string(std::string_view token) {
    std::string out;
    if (token.size() < 2) return out;
    // Drops the first and last byte unchecked, so the token must have both its quotes.
    std::string_view s = token.substr(1, token.size() - 2);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char e = s[++i];
        switch (e) {
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                long cp = read_hex4(s, i + 1);
                if (cp < 0) {
                    out += e;
                    break;
                }
                i += 4;
                // A high surrogate followed by an escaped low one is one code point.
                if (cp >= 0xD800 && cp <= 0xDBFF && i + 2 < s.size() && s[i + 1] == '\\' &&
                    s[i + 2] == 'u') {
                    long low = read_hex4(s, i + 3);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                }
                append_utf8(out, static_cast<uint32_t>(cp));
                break;
            }
            default: out += e; break;  // \" \\ \/
        }
    }
    return out;
}

}  // namespace he
