#include "FilmDecoderLoader.h"

#include <QDir>
#include <QLibrary>

#include <map>

namespace FilmDecoderLoader {

void ChooseMediaBackend()
{
    // GStreamer, Qt's default here, takes about two seconds to show a film's first frame and
    // needs three more plugin packages for MP4 and WMV; FFmpeg shows it within a tenth of that.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

std::unique_ptr<FilmDecoder> NewDecoder(const QString &moduleFolder, FilmDecoder::Listener listener)
{
    ChooseMediaBackend();
    // One library per folder, never unloaded: the decoders it made run its code.
    static std::map<QString, std::unique_ptr<QLibrary>> modules;
    std::unique_ptr<QLibrary> &module = modules[moduleFolder];
    if (!module)
        module = std::make_unique<QLibrary>(QDir(moduleFolder).filePath(QString::fromLatin1(ModuleName)));
    using Entry = FilmDecoder *(*)(FilmDecoder::Listener);
    const auto entry = reinterpret_cast<Entry>(module->resolve(FilmDecoder::EntryName));
    if (!entry)
        return nullptr;
    return std::unique_ptr<FilmDecoder>(entry(std::move(listener)));
}

} // namespace FilmDecoderLoader
