#pragma once

// Adds a control's style sheet to the default display the first time a
// control of its kind is made; later calls with the same sheet do nothing.
// The sheet is a string constant of the control, known by its address.
void AddControlStyle(char const* sheet);
