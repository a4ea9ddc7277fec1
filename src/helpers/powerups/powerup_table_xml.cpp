/*
 * Turns XML text into a PowerupCollection in one walk over the parsed document, keeping no state
 * between calls. ReadPowerupTable visits the records in document order and fills them through
 * small readers for text, numbers and costs. It passes down the record's position so that an error
 * can name it. A bad value throws out of the whole walk and discards the records gathered so far,
 * so the caller never sees a partial table.
 */
#include "helpers/powerups/powerup_table_xml.h"

#include <fmt/format.h>

#include <charconv>
#include <pugixml.hpp>
#include <string>

#include "core/kestrane_exception.h"

namespace varnholt::kestrane::core::stage_helpers {

namespace {

// An absent element and an empty one differ: the first gives zero, the second throws because there
// are no digits to parse.
template <class T>
T ReadNumber(const pugi::xml_node& record, const char* name, std::size_t index) {
    const pugi::xml_node node = record.child(name);
    if (!node) {
        return T{};
    }
    const std::string text = node.text().get();
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Surrounding blanks are part of pretty-printed XML, not of the number.
    while (begin < end && (*begin == ' ' || *begin == '\n' || *begin == '\t' || *begin == '\r'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\n' || end[-1] == '\t' || end[-1] == '\r'))
        --end;
    const auto [rest, error] = std::from_chars(begin, end, value);
    // The number must use up the whole trimmed text. "12" gives 12, but "12a" leaves rest short of
    // end, and so does "1.5" read as an int. A value too large for T sets error instead.
    if (error != std::errc{} || rest != end || begin == end) {
        throw KestraneException(
            fmt::format("Powerup table: record {} has {} \"{}\", which is not a number.", index, name, text));
    }
    return value;
}

// pugixml returns null handles for missing nodes and an empty string for their text, so an absent
// element reads as "" without a check.
std::string ReadText(const pugi::xml_node& record, const char* name) {
    return record.child(name).text().get();
}

std::shared_ptr<Currency> ReadCost(const pugi::xml_node& node, std::size_t index) {
    // pugixml does not resolve namespaces, so the attribute must be spelled with exactly this
    // prefix. A missing attribute reads as "" and ends in the throw below.
    const std::string type = node.attribute("xsi:type").value();
    const int value = ReadNumber<int>(node, "Value", index);
    std::shared_ptr<Currency> cost;
    if (type == "Gold") {
        cost = std::make_shared<Gold>(value);
    } else if (type == "CommandPoints") {
        cost = std::make_shared<CommandPoints>(value);
    } else {
        throw KestraneException(fmt::format(
            "Powerup table: record {} has a cost of type \"{}\" (Gold or CommandPoints).", index, type));
    }
    // Key is assigned only when the element exists; otherwise the value set by the currency's
    // constructor stays.
    if (node.child("Key")) {
        cost->Key = ReadText(node, "Key");
    }
    return cost;
}

}  // namespace

std::optional<PowerupCollection> ReadPowerupTable(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        throw KestraneException(fmt::format("Powerup table: malformed XML at offset {}: {}.", parsed.offset,
                                            parsed.description()));
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "PowerupCollection") {
        return std::nullopt;
    }
    PowerupCollection collection;
    std::size_t index = 0;
    // A missing Powerups element yields a null node with no children, so the result is an empty
    // collection rather than nullopt.
    for (const pugi::xml_node& record : root.child("Powerups").children("PowerupMetadata")) {
        PowerupMetadata metadata;
        metadata.Id = ReadText(record, "Id");
        metadata.Type = ReadText(record, "Type");
        for (const pugi::xml_node& cost : record.child("Costs").children("Currency")) {
            metadata.Costs.push_back(ReadCost(cost, index));
        }
        metadata.ModifierKey = ReadText(record, "ModifierKey");
        metadata.ModifierValue = ReadNumber<float>(record, "ModifierValue", index);
        metadata.Cooldown = ReadNumber<int>(record, "Cooldown", index);
        metadata.Category = ReadText(record, "Category");
        metadata.Name = ReadText(record, "Name");
        metadata.XPTier = ReadNumber<int>(record, "XPTier", index);
        collection.Powerups.push_back(std::move(metadata));
        // Raised after the record is stored, so positions in error messages count from 0.
        ++index;
    }
    return collection;
}

}  // namespace varnholt::kestrane::core::stage_helpers
