// The film module "vialto-film": the film decoder with Qt Multimedia, loaded by FilmView
// with the first film. Its one export makes a decoder.
#include "QtFilmDecoder.h"

extern "C" Q_DECL_EXPORT FilmDecoder *VialtoNewFilmDecoder(FilmDecoder::Listener listener)
{
    return new QtFilmDecoder(std::move(listener));
}
