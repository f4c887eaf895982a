#pragma once

#include <string>

#include <pugixml.hpp>

/// The inner text of an element: every piece of text inside it, at any depth, concatenated in
/// document order (what the tables and the language file call a cell's value).
std::string InnerText(const pugi::xml_node& node);
