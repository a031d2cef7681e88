#pragma once
// Text from other players shown in rich-text labels: EscapeRichText turns '&' into "&amp;" and '<' into
// "&lt;", so no tag in it is interpreted. The rich-text parser decodes these two entities in text runs
// (UnescapeRichText) and shows them as the plain characters.
#include <string>
#include <string_view>

namespace eng {

std::string EscapeRichText(std::string_view text);
// "&lt;" -> '<', "&amp;" -> '&'; anything else unchanged.
std::string UnescapeRichText(std::string_view text);

}  // namespace eng
