#pragma once

#include <QString>
#include <QVariant>

// The display name of a user row: "imie nazwisko" with the blanks and control characters
// at both ends removed; nothing (a null value) when the row has no id.
QVariant CalculatedLogin(const QVariant &id, const QString &imie, const QString &nazwisko);
