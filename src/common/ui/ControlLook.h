#pragma once
// Looks that several control kinds share. GUI thread only.

class QAbstractItemView;
class QStyle;
class QWidget;

namespace ui::detail {

// The classic style draws tree lines with expand boxes.
QStyle* classicStyle();
// The selected row keeps its highlight when the view loses the focus.
void keepSelectionVisible(QAbstractItemView* view);
// A sunken client edge around widgets that have a frame.
void setSunkenEdge(QWidget* widget);
// The font of every window and every label in it, one face at one size: the windows are laid
// out in pixels for the 8-point dialog font of the desktop the programs were made for, and at
// this size every fixed text of their layouts fits its box (each window's test measures them).
void setDialogFont();

}  // namespace ui::detail
