#pragma once

class QMessageBox;

namespace kestrane {

// An alert whose title is short and whose informative text is long: Qt sizes the alert by its
// title and wraps the text into a narrow column of many lines. The text is given the width of
// about fifty characters (never more than the screen allows), so that it reads in a few lines.
void widenInformativeText(QMessageBox& alert);

// An alert without a title of its own is titled with the program's name, so that the window
// manager's list of windows tells whose alert it is (Qt would show the program's file name).
void titleAlertWindow(QMessageBox& alert);

}  // namespace kestrane
