#pragma once

#include <QFont>
#include <QString>

// The faces the screens are designed in, mapped to free metric-compatible or similar faces
// that the program carries in its "fonts" folder, so that every machine draws the same:
//   Arial            -> Liberation Sans
//   Arial Narrow     -> Liberation Sans Narrow
//   Tahoma           -> Wine's Tahoma
//   BankGothic Md BT -> Jura Medium,  BankGothic Lt BT -> Jura Light
// Sizes are in pixels, as the screens are laid out in pixels.
namespace Fonts {

// Names the folder the faces are taken from and adds family substitutions for the
// designed names. Each face is registered when a font of it is first asked for.
void Load(const QString &folder);

QFont Arial(int pixelSize, bool bold = false);
QFont ArialNarrow(int pixelSize, bool bold = false);
QFont Tahoma(int pixelSize, bool bold = false);
QFont BankGothicMd(int pixelSize);
QFont BankGothicLt(int pixelSize);

} // namespace Fonts
