#pragma once

class QMessageBox;

namespace kestrane {

// An alert whose title is short and whose informative text is long: Qt sizes the alert by its
// title and wraps the text into a narrow column of many lines. The text is given the width of
// about fifty characters (never more than the screen allows), so that it reads in a few lines.
void widenInformativeText(QMessageBox& alert);

// An alert's window is titled with the program's name alone: its message is inside, and the
// window manager's list of windows tells whose alert it is.
void titleAlertWindow(QMessageBox& alert);

}  // namespace kestrane
