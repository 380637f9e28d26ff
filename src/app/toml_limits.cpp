#include "app/toml_limits.h"

#include <vector>

namespace quorvik {
namespace {

// Walks the text once, keeping only what depth depends on: strings (which may hold anything),
// comments, table headers, keys and the arrays and inline tables values open.
class DepthScan {
public:
    DepthScan(std::string_view text, int max_depth) : text_(text), max_(max_depth) {}

    std::string run() {
        while (i_ < text_.size() && fault_.empty()) {
            if (open_.empty())
                line();
            else
                inside();
        }
        return fault_;
    }

private:
    char peek(size_t ahead = 0) const { return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0'; }
    void advance() {
        if (text_[i_++] == '\n') ++line_;
    }
    void skip_blank() {
        while (peek() == ' ' || peek() == '\t' || peek() == '\r') advance();
    }
    void skip_comment() {
        while (i_ < text_.size() && peek() != '\n') advance();
    }
    void fail(const std::string& rule) {
        if (fault_.empty()) fault_ = "line " + std::to_string(line_) + ": " + rule;
    }
    void check(int depth) {
        if (depth > max_) fail("keys and values nest deeper than " + std::to_string(max_));
    }

    // A string of any of TOML's four kinds, starting at its first quote.
    void string() {
        const char quote = peek();
        const bool multi = peek(1) == quote && peek(2) == quote;
        for (int n = 0; n < (multi ? 3 : 1); ++n) advance();
        while (i_ < text_.size()) {
            if (quote == '"' && peek() == '\\') {
                advance();
                if (i_ < text_.size()) advance();
                continue;
            }
            if (peek() == quote && (!multi || (peek(1) == quote && peek(2) == quote))) {
                for (int n = 0; n < (multi ? 3 : 1); ++n) advance();
                return;
            }
            if (!multi && peek() == '\n') return;  // unterminated: the parser will say so
            advance();
        }
    }

    // A key up to its '=' (or a header up to its ']'): the steps between unquoted dots.
    int key(char stop) {
        int steps = 1;
        while (i_ < text_.size() && peek() != stop && peek() != '\n') {
            if (peek() == '"' || peek() == '\'') {
                string();
                continue;
            }
            if (peek() == '.') ++steps;
            advance();
        }
        return steps;
    }

    void line() {
        skip_blank();
        if (i_ >= text_.size()) return;
        if (peek() == '\n') return advance();
        if (peek() == '#') return skip_comment();
        if (peek() == '[') {
            while (peek() == '[') advance();
            header_ = key(']');
            check(header_);
            return skip_comment();  // the closing brackets and whatever follows
        }
        check(header_ + key('='));
        if (peek() == '=') advance();
        value_line();
    }

    // The rest of a top-level value: at its end of line, the next line starts afresh.
    void value_line() {
        while (i_ < text_.size() && fault_.empty()) {
            const char c = peek();
            if (c == '\n') return advance();
            if (c == '#') return skip_comment();
            if (c == '"' || c == '\'') {
                string();
            } else if (c == '[' || c == '{') {
                open(c);
                return;  // inside() takes over until the value closes
            } else {
                advance();
            }
        }
    }

    void open(char c) {
        open_.push_back(c);
        advance();
        check(header_ + static_cast<int>(open_.size()));
        expecting_key_ = c == '{';
    }

    // Inside arrays and inline tables, which may span lines.
    void inside() {
        const char c = peek();
        if (expecting_key_ && c != ' ' && c != '\t' && c != '}' && c != '\n' && c != '\r') {
            check(header_ + static_cast<int>(open_.size()) + key('='));
            if (peek() == '=') advance();
            expecting_key_ = false;
            return;
        }
        if (c == '#') return skip_comment();
        if (c == '"' || c == '\'') return string();
        if (c == '[' || c == '{') return open(c);
        if (c == ']' || c == '}') {
            open_.pop_back();
            advance();
            expecting_key_ = false;
            if (open_.empty()) value_line();
            return;
        }
        if (c == ',' && open_.back() == '{') expecting_key_ = true;
        advance();
    }

    std::string_view text_;
    int max_;
    size_t i_ = 0;
    int line_ = 1;
    int header_ = 0;               // steps of the table header in force
    std::vector<char> open_;       // the arrays ('[') and inline tables ('{') around the scan
    bool expecting_key_ = false;   // inside an inline table, before a key
    std::string fault_;
};

}  // namespace

std::string toml_depth_fault(std::string_view text, int max_depth) { return DepthScan(text, max_depth).run(); }

}  // namespace quorvik
