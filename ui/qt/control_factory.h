// Creates a control of either window from its row of the layout table: kind, place and size,
// initial text or caption, font, colour, alignment, background, tab stop and state.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "logic/layout.h"

namespace tarvik {

// Nullptr for a timer, which has no widget.
QWidget* CreateControl(const ControlSpec& spec, QWidget* parent);

// Sets the text colour of a label: the logic's colour, or a shade of it that stays readable on
// what the label stands on.
void SetForeColor(QWidget* w, Rgb color);

// A field or spin button is named by what it holds; a result label names its value too, so
// that a screen reader hears the value and not only the name. Other controls are named by
// their captions.
void UpdateAccessibleName(Ctl c, QWidget* w, const QString& caption);

// The caption of `c` now reads `caption`: the accessible texts of other controls that quote it
// follow (the power's name ends in the unit beside it; the short-circuit current's description
// quotes the figure without the motors). `widgetOf` finds a control's widget, nullptr if none.
void UpdateAccessibleTextsQuoting(Ctl c, const QString& caption,
                                  const std::function<QWidget*(Ctl)>& widgetOf);

// The application icon, for both windows.
QIcon AppIcon();

}  // namespace tarvik
