#pragma once

#include "CatalogueReader.h"

#include <QString>

// What an import read, kept and left out, as the school reads it after the import (also kept
// as raport.txt beside the installed bank).
struct ImportReport
{
    QString category;
    QString mediaFolder;
    CatalogueContent content; // the questions kept and the rows left out, media problems included
    int mediaMissing = 0;     // questions left out for a missing media file

    QString Text() const;
};
