/*
 * Parses JSON text into a tree while counting values and nesting as the parser's events arrive, so
 * an oversized document stops at the first value over a bound. ParseBoundedJson runs the library's
 * event parser over a Handler, which checks the bounds and passes events on to the tree builder
 * that fills the root. The caller gets either the whole tree and an empty error, or a discarded
 * value and a reason.
 */
#include "platform/engine/assets/BoundedJson.h"

#include <utility>

namespace vor::engine {
namespace {

using Json = nlohmann::json;

// The library's tree builder, with the bounds checked before each value reaches it.
class Handler {
public:
    Handler(Json& root, int maxDepth, std::size_t maxValues)
        : m_dom(root, false), m_maxDepth(maxDepth), m_maxValues(maxValues) {}

    bool null() { return Count() && m_dom.null(); }
    bool boolean(bool v) { return Count() && m_dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Count() && m_dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Count() && m_dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return Count() && m_dom.number_float(v, s); }
    bool string(Json::string_t& v) { return Count() && m_dom.string(v); }
    bool binary(Json::binary_t& v) { return Count() && m_dom.binary(v); }
    bool start_object(std::size_t n) { return Open() && m_dom.start_object(n); }
    bool key(Json::string_t& v) { return m_dom.key(v); }
    bool end_object() {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t n) { return Open() && m_dom.start_array(n); }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }
    template <class Exception> bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        if (m_error.empty()) {
            m_error = e.what();
        }
        return m_dom.parse_error(at, token, e);
    }

    std::string m_error;

private:
    // A container counts as well as its contents: [1, 2] makes three values, so a maxValues of 3
    // accepts it and 2 stops it at the second number. Keys are not counted.
    bool Count() {
        if (++m_values > m_maxValues) {
            m_error = "more than " + std::to_string(m_maxValues) + " values";
            return false;
        }
        return true;
    }
    bool Open() {
        // With maxDepth 2, [[1]] passes and the third bracket of [[[1]]] is refused. The end
        // events give the level back, so siblings do not add up.
        if (++m_depth > m_maxDepth) {
            m_error = "values nested deeper than " + std::to_string(m_maxDepth);
            return false;
        }
        return Count();
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    int m_depth = 0;
    int m_maxDepth;
    std::size_t m_values = 0;
    std::size_t m_maxValues;
};

} // namespace

BoundedJson ParseBoundedJson(std::string_view text, int maxDepth, std::size_t maxValues) {
    BoundedJson out;
    Json root;
    Handler handler(root, maxDepth, maxValues);
    const bool parsed =
        Json::sax_parse(text.begin(), text.end(), &handler, nlohmann::json::input_format_t::json, true, false);
    if (parsed && handler.m_error.empty()) {
        out.value = std::move(root);
        return out;
    }
    // The root may hold a half-built tree when parsing stops, so it is not handed out.
    out.value = Json(Json::value_t::discarded);
    out.error = handler.m_error.empty() ? std::string("not JSON") : std::move(handler.m_error);
    return out;
}

} // namespace vor::engine
