#pragma once

// The buttons of a message window: OK alone for a message, TAK and NIE for a question.
enum class MessageButtons { Ok, YesNo };
