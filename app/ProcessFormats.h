#pragma once

// The formats the whole process shares, set once at program entry before any window exists.
namespace ProcessFormats {

// Sets the default locale: Polish, which writes a decimal comma.
void Apply();

} // namespace ProcessFormats
