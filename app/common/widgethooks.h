// Small event hooks for controls whose handlers Qt has no signal for: a box
// losing the focus, a double-click on a text box.
#pragma once

#include <functional>

class QWidget;

// Runs fn each time w loses the keyboard focus.
void OnFocusLost(QWidget* w, std::function<void()> fn);
// Runs fn when w is double-clicked with the left button.
void OnDoubleClick(QWidget* w, std::function<void()> fn);
