#pragma once
// Whether Tab walks a window's fields in the order they are laid out: left to right along a row, rows top to
// bottom, a group box's fields together; and whether each Alt letter of a window leads to one control.

#include <QStringList>

class QWidget;

namespace testing_support {

// The widgets Tab reaches in `window`, in the order it reaches them from the one laid out first (top left), by object
// name (class name for unnamed ones).
QStringList tabChain(QWidget* window);

// Each step of the Tab chain that goes back against the layout ("a -> b"): to a field of the same container that
// lies above it, or on the same row to its left. Empty when the order follows the layout. The window must have
// been shown (laid out) first.
QStringList tabStepsAgainstLayout(QWidget* window);

// Each Alt letter that two or more buttons, labels or group boxes of `window` carry, shown or not ("P: &Password |
// Ri&pristina"). Empty when every letter leads to one control.
QStringList duplicateAltLetters(QWidget* window);

} // namespace testing_support
