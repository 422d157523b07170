#pragma once
// Looks that several control kinds share. GUI thread only.

class QAbstractItemView;
class QLabel;
class QStyle;
class QWidget;

namespace ui::detail {

// The classic style draws tree lines with expand boxes.
QStyle* classicStyle();
// The selected row keeps its highlight when the view loses the focus.
void keepSelectionVisible(QAbstractItemView* view);
// A sunken client edge around widgets that have a frame.
void setSunkenEdge(QWidget* widget);
// A label shows its whole text: a text too wide or, wrapped, too tall for the label is drawn a
// little smaller instead of being cut off or wrapped out of sight.
void fitLabelText(QLabel* label);
// The font of every window: the windows are laid out in pixels for the 8-point dialog font of
// the desktop the programs were made for, which a narrow face at that size matches.
void setDialogFont();

}  // namespace ui::detail
