/*
 * Collects the text inside an XML element by walking its children depth first into one string.
 * Comments add nothing, and an empty node gives an empty string.
 */
#include "core/XmlText.h"

namespace {

void AppendInnerText(const pugi::xml_node& node, std::string& text) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendInnerText(child, text);
        }
    }
}

}  // namespace

std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    AppendInnerText(node, text);
    return text;
}
