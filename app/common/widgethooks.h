// Small event hooks for controls whose handlers Qt has no signal for: a box
// losing the focus, a double-click on a text box.
#pragma once

#include <functional>

class QWidget;

// Runs fn each time w loses the keyboard focus.
void OnFocusLost(QWidget* w, std::function<void()> fn);
// Runs fn when w is double-clicked with the left button.
void OnDoubleClick(QWidget* w, std::function<void()> fn);

// Runs check when w loses the focus to another control of its window - not
// when a box, a popup or another window takes it - and never while a check of
// this kind (of any control) is running: a check that shows a box cannot run
// itself or another one again while the box is open.
void OnFocusLeft(QWidget* w, std::function<void()> check);
