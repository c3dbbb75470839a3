#pragma once
/// \file
/// drawingUnseen(), asked for every object drawn: small enough to inline.

namespace vt {

namespace detail {
/// Set while a hold keeps drawingUnseen()'s answer
/// (DisplayManager::holdDrawingUnseen()).
extern bool g_unseen_held;
/// drawingUnseen()'s answer asked afresh.
bool drawingUnseenNow();
}  // namespace detail

/// True while the display is started on a backend that shows nothing
/// (headless, DisplayManager::isDrawing() false) and unseen pixels are skipped.
/// Drawing then keeps every effect and answer a game can see (animations move
/// on, a refused character gives -1) and makes no pixels.
inline bool drawingUnseen() { return detail::g_unseen_held || detail::drawingUnseenNow(); }

}  // namespace vt
