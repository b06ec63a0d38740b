#include "core/json_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/json_tokens.h"

namespace he {

namespace {

using json = nlohmann::json;

// Finds line and column for many offsets without rescanning the text each time.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) : text_(text) {
        starts_.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') starts_.push_back(i + 1);
    }

    SourcePos at(size_t offset) const {
        offset = std::min(offset, text_.size());
        auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
        const size_t line = static_cast<size_t>(after - starts_.begin());
        size_t from = *(after - 1);
        // Editors do not show a byte order mark, so it takes no column.
        if (from == 0 && text_.substr(0, 3) == "\xEF\xBB\xBF") from = std::min<size_t>(3, offset);
        int column = 1;
        for (size_t i = from; i < offset; ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
        return {static_cast<int>(line), column};
    }

private:
    std::string_view text_;
    std::vector<size_t> starts_;
};

std::string escape_pointer_token(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

bool is_punct(const JsonToken& tok, std::string_view text, char c) {
    return tok.kind == JsonTokenKind::Punct && text[tok.begin] == c;
}

// Walks text the parser has already accepted and notes where each value starts.
// Nesting is kept on an explicit stack so deep files cannot exhaust the call stack.
std::unordered_map<std::string, SourcePos> map_positions(std::string_view text) {
    struct Frame {
        bool object;
        std::string path;
        size_t next_index = 0;
    };
    enum class Want { Value, Key, AfterValue };

    std::unordered_map<std::string, SourcePos> positions;
    LineIndex lines(text);
    JsonTokenizer tokens(text);
    std::vector<Frame> stack;
    Want want = Want::Value;
    std::string value_path;

    for (JsonToken tok = tokens.next_significant(); tok.kind != JsonTokenKind::End;
         tok = tokens.next_significant()) {
        switch (want) {
            case Want::Value:
                if (is_punct(tok, text, ']') && !stack.empty()) {  // the close of an empty array
                    stack.pop_back();
                    want = Want::AfterValue;
                    break;
                }
                // A repeated key keeps its last value, as the parser does.
                positions[value_path] = lines.at(tok.begin);
                if (is_punct(tok, text, '{')) {
                    stack.push_back({true, value_path});
                    want = Want::Key;
                } else if (is_punct(tok, text, '[')) {
                    stack.push_back({false, value_path});
                    value_path = stack.back().path + "/0";
                    want = Want::Value;
                } else {
                    want = Want::AfterValue;
                }
                break;
            case Want::Key:
                if (is_punct(tok, text, '}') || stack.empty()) {
                    if (!stack.empty()) stack.pop_back();
                    want = Want::AfterValue;
                    break;
                }
                value_path = stack.back().path + "/" +
                             escape_pointer_token(decode_json_string(
                                 text.substr(tok.begin, tok.end - tok.begin)));
                tokens.next_significant();  // the colon
                want = Want::Value;
                break;
            case Want::AfterValue:
                if (stack.empty()) return positions;
                if (is_punct(tok, text, ',')) {
                    Frame& top = stack.back();
                    if (top.object) {
                        want = Want::Key;
                    } else {
                        value_path = top.path + "/" + std::to_string(++top.next_index);
                        want = Want::Value;
                    }
                } else {  // } or ]
                    stack.pop_back();
                }
                break;
        }
        if (want == Want::AfterValue && stack.empty()) break;
    }
    return positions;
}

// Where the parser's complaint should point. It reports the byte after the
// last one it read, which for a bad token is its end; the author needs its start.
size_t error_offset(std::string_view text, size_t byte, bool lexer_error) {
    const size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    JsonTokenizer tokens(text);
    JsonToken prev;
    for (JsonToken tok = tokens.next(); tok.kind != JsonTokenKind::End; tok = tokens.next()) {
        if (tok.begin > at) break;
        const bool holds = at < tok.end || (!tok.closed && tok.end == text.size());
        if (holds) {
            // A bad escape or raw control character: the character itself says most.
            if (tok.kind == JsonTokenKind::String && lexer_error && at < text.size()) return at;
            // The reader gave up on the character after a half-read number or
            // literal ("1.}", "tru]"); the bad token is the one before it.
            if (lexer_error && tok.kind == JsonTokenKind::Punct &&
                prev.kind == JsonTokenKind::Word && prev.end == tok.begin)
                return prev.begin;
            return tok.begin;
        }
        prev = tok;
    }
    if (lexer_error && prev.kind == JsonTokenKind::Word && prev.end == at) return prev.begin;
    return at;
}

// nlohmann's messages open with an id and its own one-past, byte-counted
// position; ours comes from error_offset, so both go.
std::string trim_message(std::string message) {
    if (message.rfind("[json.exception.", 0) == 0) {
        size_t close = message.find("] ");
        if (close != std::string::npos) message.erase(0, close + 2);
    }
    if (message.rfind("parse error", 0) == 0) {
        size_t colon = message.find(": ");
        if (colon != std::string::npos) message.erase(0, colon + 2);
    }
    return message;
}

// Errors that are not syntax errors (a number too large for a double) carry no
// offset; a second pass through the event interface reports where it stopped.
class ErrorLocator : public nlohmann::json_sax<json> {
public:
    size_t byte = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        byte = position;
        return false;
    }
};

}  // namespace

SourcePos position_of_offset(std::string_view text, size_t offset) {
    return LineIndex(text).at(offset);
}

JsonDocument::JsonDocument(json root, std::string file, std::string_view text)
    : root_(std::move(root)), file_(std::move(file)), positions_(map_positions(text)) {}

std::optional<JsonDocument> JsonDocument::load(const std::string& path, Problems& problems) {
    // A directory opens on Linux and then reads as empty, which would be
    // reported as a syntax error at 1:1; say what is really wrong.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        problems.add({path, 0, 0, {}, {}, "cannot open file: it is a directory"});
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int error = errno;
        std::string message = "cannot open file";
        if (error != 0) message += std::string(": ") + std::strerror(error);
        problems.add({path, 0, 0, {}, {}, std::move(message)});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        problems.add({path, 0, 0, {}, {}, "cannot read file"});
        return std::nullopt;
    }
    return parse(std::move(text).str(), path, problems);
}

std::optional<JsonDocument> JsonDocument::parse(std::string text, std::string file_name,
                                                Problems& problems) {
    json root;
    try {
        root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        const std::string message = trim_message(e.what());
        size_t byte = 0;
        if (const auto* syntax = dynamic_cast<const json::parse_error*>(&e)) {
            byte = syntax->byte;
        } else {
            ErrorLocator locator;
            json::sax_parse(text, &locator, json::input_format_t::json, true, true);
            byte = locator.byte;
        }
        const bool lexer_error = message.find("; last read: ") != std::string::npos;
        const SourcePos pos = position_of_offset(text, error_offset(text, byte, lexer_error));
        problems.add({std::move(file_name), pos.line, pos.column, {}, {}, message});
        return std::nullopt;
    }
    return JsonDocument(std::move(root), std::move(file_name), text);
}

SourcePos JsonDocument::position_of(const json::json_pointer& where) const {
    return position_of(std::string_view(where.to_string()));
}

SourcePos JsonDocument::position_of(std::string_view pointer) const {
    std::string path(pointer);
    while (true) {
        auto found = positions_.find(path);
        if (found != positions_.end()) return found->second;
        if (path.empty()) return {};
        const size_t slash = path.rfind('/');
        path.resize(slash == std::string::npos ? 0 : slash);
    }
}

Problem JsonDocument::problem_at(std::string_view pointer, std::string object,
                                 std::string field, std::string message) const {
    const SourcePos pos = position_of(pointer);
    return {file_, pos.line, pos.column, std::move(object), std::move(field), std::move(message)};
}

}  // namespace he
