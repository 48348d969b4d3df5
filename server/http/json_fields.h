#pragma once
// Reads the fields of a JSON request object with the types the API expects. A missing field or a value of another
// type throws DomainError Invalid naming the field ("sale_items[1].quantity"); no value is converted between types.

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class JsonFields final {
public:
    static constexpr int kMaxDepth = 32;
    // Of every text field, in UTF-16 code units; a text may not hold control characters other than tab and line ends.
    static constexpr qsizetype kMaxTextLength = 2000;
    // Of a name (item, client, workshop, inventory) and of an item code: what an invoice line can print.
    static constexpr qsizetype kMaxNameLength = 200;
    static constexpr qsizetype kMaxCodeLength = 64;

    // Throws DomainError BadRequest when the body is not JSON or nests arrays and objects deeper than kMaxDepth.
    static nlohmann::json parseBody(const std::string& body);
    // Throws DomainError Invalid naming `path` when the value is not an array.
    static const nlohmann::json& asArray(const nlohmann::json& value, const std::string& path);

    // Throws DomainError Invalid naming `path` when `object` is not a JSON object. `object` must outlive the reader.
    JsonFields(const nlohmann::json& object, std::string path);

    // True when the key is there, even with null.
    bool has(const std::string& key) const { return m_object.contains(key); }
    QString text(const std::string& key) const;
    // A name that is printed: trimmed, not empty, at most kMaxNameLength long, on one line and without characters
    // that cannot be seen or that reorder the text around them (bidirectional overrides, zero-width spaces).
    QString name(const std::string& key) const;
    // An item code, read as a name is but at most kMaxCodeLength long: "4006381333931 " is "4006381333931".
    QString code(const std::string& key) const;
    // A printed text read as a name is, within a bound of its own (the seller's identity follows the tax record's).
    QString oneLine(const std::string& key, qsizetype maximum) const;
    // A string, or null or no value at all.
    std::optional<QString> optionalText(const std::string& key) const;
    // An optional text that is printed (an address line, a note): trimmed, and without characters that cannot be
    // seen or that reorder the text around them; line ends are kept.
    std::optional<QString> optionalPrintedText(const std::string& key) const;
    qint64 integer(const std::string& key, qint64 minimum, qint64 maximum) const;
    std::optional<qint64> optionalInteger(const std::string& key, qint64 minimum, qint64 maximum) const;
    // A number of money, not negative, with at most two decimals; in minor units.
    qint64 money(const std::string& key) const;
    double number(const std::string& key, double minimum, double maximum) const;
    const nlohmann::json& array(const std::string& key) const;
    // The object under `key`, to be read field by field.
    JsonFields object(const std::string& key) const;
    // The element at `index` of the array under `key`, to be read as an object.
    JsonFields element(const nlohmann::json& array, std::size_t index, const std::string& key) const;

    std::string pathOf(const std::string& key) const;

private:
    const nlohmann::json& required(const std::string& key) const;
    const nlohmann::json* present(const std::string& key) const;
    [[noreturn]] void fail(const std::string& key, const std::string& what) const;

    const nlohmann::json& m_object;
    std::string m_path;
};
