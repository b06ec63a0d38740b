#include "core/json_document.h"

#include <algorithm>
#include <vector>

#include "core/content_file.h"
#include "core/json_tokens.h"

namespace he {

namespace {

using json = nlohmann::json;

// Line and column of offsets met in increasing order, in one pass over the
// text: counting each line afresh for every value would take time with the
// square of a long line's length.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {
        // Editors do not show a byte order mark, so it takes no column.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") skip_ = 3;
    }

    SourcePos at(size_t offset) {
        offset = std::min(offset, text_.size());
        if (offset < at_) *this = LineCursor(text_);  // only an error's position goes back
        for (; at_ < offset; ++at_) {
            if (at_ < skip_) continue;
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++column_;
            }
        }
        return {line_, column_};
    }

private:
    std::string_view text_;
    size_t skip_ = 0;
    size_t at_ = 0;
    int line_ = 1;
    int column_ = 1;
};

bool is_punct(const JsonToken& tok, std::string_view text, char c) {
    return tok.kind == JsonTokenKind::Punct && text[tok.begin] == c;
}

// Walks text the parser has already accepted and notes where each value
// starts. Each value is one node under its parent, named by its own escaped key
// or index, so memory follows the size of the file, not the depth times it.
// Nesting is kept on an explicit stack so deep files cannot exhaust the call stack.
JsonPositions map_positions(std::string_view text) {
    struct Frame {
        bool object;
        uint32_t node;
        size_t next_index = 0;
    };
    enum class Want { Value, Key, AfterValue };

    JsonPositions out;
    LineCursor lines(text);
    JsonTokenizer tokens(text);
    std::vector<Frame> stack;
    Want want = Want::Value;
    uint32_t parent = JsonPositions::kNone;
    std::string token;  // the value's key or index under `parent`
    SourcePos key_pos;

    for (JsonToken tok = tokens.next_significant(); tok.kind != JsonTokenKind::End;
         tok = tokens.next_significant()) {
        switch (want) {
            case Want::Value: {
                if (is_punct(tok, text, ']') && !stack.empty()) {  // the close of an empty array
                    stack.pop_back();
                    want = Want::AfterValue;
                    break;
                }
                const uint32_t node = out.add(parent, token, lines.at(tok.begin), key_pos);
                if (is_punct(tok, text, '{')) {
                    stack.push_back({true, node});
                    want = Want::Key;
                } else if (is_punct(tok, text, '[')) {
                    stack.push_back({false, node});
                    parent = node;
                    token = "0";
                    key_pos = {};
                    want = Want::Value;
                } else {
                    want = Want::AfterValue;
                }
                break;
            }
            case Want::Key:
                if (is_punct(tok, text, '}') || stack.empty()) {
                    if (!stack.empty()) stack.pop_back();
                    want = Want::AfterValue;
                    break;
                }
                parent = stack.back().node;
                token = escape_pointer_token(decode_json_string(text.substr(tok.begin, tok.end - tok.begin)));
                key_pos = lines.at(tok.begin);
                tokens.next_significant();  // the colon
                want = Want::Value;
                break;
            case Want::AfterValue:
                if (stack.empty()) return out;
                if (is_punct(tok, text, ',')) {
                    Frame& top = stack.back();
                    if (top.object) {
                        want = Want::Key;
                    } else {
                        parent = top.node;
                        token = std::to_string(++top.next_index);
                        key_pos = {};
                        want = Want::Value;
                    }
                } else {  // } or ]
                    stack.pop_back();
                }
                break;
        }
        if (want == Want::AfterValue && stack.empty()) break;
    }
    return out;
}

// Where the text first opens more than kMaxJsonDepth arrays and objects, if it does.
std::optional<size_t> too_deep_at(std::string_view text) {
    JsonTokenizer tokens(text);
    size_t depth = 0;
    for (JsonToken tok = tokens.next_significant(); tok.kind != JsonTokenKind::End; tok = tokens.next_significant()) {
        if (tok.kind != JsonTokenKind::Punct) continue;
        const char c = text[tok.begin];
        if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth) return tok.begin;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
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

std::string escape_pointer_token(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

SourcePos position_of_offset(std::string_view text, size_t offset) { return LineCursor(text).at(offset); }

uint32_t JsonPositions::add(uint32_t parent, const std::string& token, SourcePos value, SourcePos key) {
    if (parent == kNone) {
        nodes_.assign(1, value);
        children_.clear();
        return 0;
    }
    const auto node = static_cast<uint32_t>(nodes_.size());
    auto [it, fresh] = children_.try_emplace(std::to_string(parent) + "/" + token, node);
    if (!fresh) {
        duplicates_.push_back({token, nodes_[it->second], key});
        nodes_[it->second] = value;  // a repeated key keeps its last value, as the parser does
        return it->second;
    }
    nodes_.push_back(value);
    return node;
}

SourcePos JsonPositions::find(std::string_view pointer) const {
    if (nodes_.empty()) return {};
    uint32_t node = 0;
    while (!pointer.empty()) {
        pointer.remove_prefix(1);  // the '/'
        const size_t slash = pointer.find('/');
        const std::string_view token = pointer.substr(0, slash);
        auto it = children_.find(std::to_string(node) + "/" + std::string(token));
        if (it == children_.end()) break;
        node = it->second;
        pointer = slash == std::string_view::npos ? std::string_view() : pointer.substr(slash);
    }
    return nodes_[node];
}

JsonDocument::JsonDocument(json root, std::string file, JsonPositions positions)
    : root_(std::move(root)), file_(std::move(file)), positions_(std::move(positions)) {}

std::optional<JsonDocument> JsonDocument::load(const std::string& path, Problems& problems) {
    Result<std::string> text = read_regular_file(path, FileLimits::kJson);
    if (!text) {
        problems.add({path, 0, 0, {}, {}, text.error()});
        return std::nullopt;
    }
    return parse(std::move(*text), path, problems);
}

std::optional<JsonDocument> JsonDocument::parse(std::string text, std::string file_name,
                                                Problems& problems) {
    if (const auto deep = too_deep_at(text)) {
        const SourcePos pos = position_of_offset(text, *deep);
        problems.add({std::move(file_name), pos.line, pos.column, {}, {},
                      "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
        return std::nullopt;
    }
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
    JsonPositions positions = map_positions(text);
    if (!positions.duplicates().empty()) {
        for (const JsonPositions::Duplicate& d : positions.duplicates())
            problems.add({file_name, d.again.line, d.again.column, {}, {},
                          "the key \"" + d.key + "\" is written twice in one object (first at line " +
                              std::to_string(d.first.line) + ", column " + std::to_string(d.first.column) + ")"});
        return std::nullopt;
    }
    return JsonDocument(std::move(root), std::move(file_name), std::move(positions));
}

SourcePos JsonDocument::position_of(const json::json_pointer& where) const {
    return position_of(std::string_view(where.to_string()));
}

SourcePos JsonDocument::position_of(std::string_view pointer) const { return positions_.find(pointer); }

Problem JsonDocument::problem_at(std::string_view pointer, std::string object,
                                 std::string field, std::string message) const {
    const SourcePos pos = position_of(pointer);
    return {file_, pos.line, pos.column, std::move(object), std::move(field), std::move(message)};
}

}  // namespace he
