#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace adatta::ui {

// Where a new window goes: `preferred` (a client size) shrunk to fit `available` with its frame, beside
// `anchor` (a frame, usually the input window's) on the side with room, else on the side with more room
// and covering as little of it as the screen allows. Gives the client geometry. An empty anchor: centred.
[[nodiscard]] QRect PlaceBeside(const QRect& available, const QRect& anchor, QSize preferred, const QMargins& frame);

// Gives a window of its own its place: the size and position the user left it in last time (kept in the
// settings under its objectName), else `preferred` fitted to the screen beside the input window. From
// then on it keeps what the user does with it. One call as the window is built, before it is shown.
void KeepPlacement(QWidget& window, QSize preferred);

}  // namespace adatta::ui
