/*
 * Builds JSON values and writes them as indented text. push, set and setFirst reach into the
 * variant with std::get, so each needs a value made by array() or object() first, or
 * std::bad_variant_access is thrown. write recurses through the tree, carrying a depth that
 * decides the layout and an indent of two spaces a level; WriteString escapes every key and string
 * on the way.
 */
#include "cli/JsonValue.h"

#include "vocab/Utf8.h"

#include <cstdio>

namespace valgard {

namespace {

void WriteString(std::string& out, std::string_view s)
{
    out += '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const auto c = static_cast<unsigned char>(ch);
        // A well-formed multibyte sequence is copied whole; each stray byte becomes one
        // replacement character.
        if (c >= 0x80) {
            // A strict decoder refuses the whole document for one bad byte.
            if (const std::size_t n = Utf8SequenceLength(s, i)) {
                out.append(s.substr(i, n));
                // Minus one because the loop's ++i steps past the sequence's last byte.
                i += n - 1;
            } else {
                out += "\xEF\xBF\xBD";
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void NewLine(std::string& out, int indent)
{
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
}

} // namespace

JsonValue& JsonValue::push(JsonValue v)
{
    std::get<Array>(value_).push_back(std::move(v));
    return *this;
}

JsonValue& JsonValue::set(std::string key, JsonValue v)
{
    std::get<Object>(value_).emplace_back(std::move(key), std::move(v));
    return *this;
}

JsonValue& JsonValue::setFirst(std::string key, JsonValue v)
{
    auto& o = std::get<Object>(value_);
    o.emplace(o.begin(), std::move(key), std::move(v));
    return *this;
}

bool JsonValue::isArrayOfObjects() const
{
    const auto* a = std::get_if<Array>(&value_);
    return a && !a->empty() && std::holds_alternative<Object>(a->front().value_);
}

std::string JsonValue::toText() const
{
    std::string out;
    write(out, 0, 0);
    out += '\n';
    return out;
}

void JsonValue::write(std::string& out, int depth, int indent) const
{
    // A block restarts the layout as a top level, whatever depth it is nested at.
    if (block_)
        depth = 0;
    // Example: a top-level object puts each key on its own line, and so does an array of objects
    // at depth 1, one object a line; those objects, at depth 2, go on one line with ", "
    // separators. Only the first element is checked for being an object.
    const bool expand = depth == 0 || (depth == 1 && isArrayOfObjects());
    if (std::holds_alternative<std::monostate>(value_)) {
        out += "null";
    } else if (const auto* b = std::get_if<bool>(&value_)) {
        out += *b ? "true" : "false";
    } else if (const auto* n = std::get_if<std::int64_t>(&value_)) {
        out += std::to_string(*n);
    } else if (const auto* s = std::get_if<std::string>(&value_)) {
        WriteString(out, *s);
    } else if (const auto* a = std::get_if<Array>(&value_)) {
        out += '[';
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (i > 0)
                out += expand ? "," : ", ";
            if (expand)
                NewLine(out, indent + 2);
            (*a)[i].write(out, depth + 1, indent + 2);
        }
        // An empty array or object stays "[]" or "{}", with no line break.
        if (expand && !a->empty())
            NewLine(out, indent);
        out += ']';
    } else if (const auto* o = std::get_if<Object>(&value_)) {
        out += '{';
        for (std::size_t i = 0; i < o->size(); ++i) {
            if (i > 0)
                out += expand ? "," : ", ";
            if (expand)
                NewLine(out, indent + 2);
            WriteString(out, (*o)[i].first);
            out += ": ";
            (*o)[i].second.write(out, depth + 1, indent + 2);
        }
        if (expand && !o->empty())
            NewLine(out, indent);
        out += '}';
    }
}

} // namespace valgard
