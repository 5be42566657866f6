#include "KeyLegend.h"

#include "ScreenHost.h"

#include <QKeySequence>

const KeyLegend::Entry *KeyLegend::OfByte(int byte) const
{
    for (const Entry &entry : entries) {
        if (entry.byte == byte)
            return &entry;
    }
    return nullptr;
}

const KeyLegend::Entry *KeyLegend::OfKey(int key) const
{
    for (const Entry &entry : entries) {
        if (entry.keys.contains(key))
            return &entry;
    }
    return nullptr;
}

QString KeyLegend::MeaningOfByte(int byte) const
{
    const Entry *entry = OfByte(byte);
    return entry ? entry->meaning : QString();
}

QString KeyLegend::KeyNames(const Entry &entry)
{
    QStringList names;
    for (const int key : entry.keys)
        names.append(QKeySequence(key).toString(QKeySequence::NativeText));
    return names.join(QStringLiteral(", "));
}

KeyLegend KeyLegend::Of(const QWidget *screen)
{
    const ScreenHost *host = ScreenHost::Instance();
    return host ? host->KeyLegendOf(screen) : KeyLegend();
}

KeyLegend KeyLegend::Of(ScreenId id)
{
    const ScreenHost *host = ScreenHost::Instance();
    return host ? host->KeyLegendOf(id) : KeyLegend();
}
