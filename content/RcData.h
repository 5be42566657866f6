#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Named resources built into the program from data/rcdata (the question bank, rule
// fragments and their pictures), kept in the Qt resource system under ":/rcdata/".
namespace RcData {

// The bytes of the named resource, or nothing when the program carries no such resource.
std::optional<QByteArray> Load(const QString &name);

// The resource path of a name, ":/rcdata/NAME".
QString PathOf(const QString &name);

} // namespace RcData
