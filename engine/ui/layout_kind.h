#pragma once
// The layout kind bits of UI components (Component::_layoutKind): a bit belongs to one class and its
// subclasses, so a component carrying it is that class.
#include <cstdint>

namespace eng::ui::layout_kind {

constexpr uint8_t kContentSizeFitter = 1;
constexpr uint8_t kLayoutGroup = 2;
constexpr uint8_t kLayoutElement = 4;
constexpr uint8_t kText = 8;
constexpr uint8_t kCanvas = 16;

}  // namespace eng::ui::layout_kind
