#pragma once

// How a modal window of the program ended: the results its buttons, keys and the keypad
// give (1 OK, 6 yes, 7 no); None when it was closed otherwise (its screen closed).
enum class ModalResult : int { None = 0, Ok = 1, Yes = 6, No = 7 };
