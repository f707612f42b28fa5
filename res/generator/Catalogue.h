#pragma once
// The painted texts in another language: the "Skin" entries of a Qt
// Linguist catalogue (i18n/tesselink_LANG.ts), applied to the look
// description's texts before painting, so every language's pictures come
// from the same description.
#include <QString>
#include <map>

#include "Look.h"

namespace tl::art {

using Catalogue = std::map<QString, QString>;

// The finished "Skin" entries of the catalogue; an unfinished or empty one
// is an error (the pictures would mix languages).
Catalogue ReadSkinCatalogue(const QString& tsPath);

// The look with every painted text (title bars, card headers, captions,
// button captions) replaced by its translation; a text the catalogue lacks
// is an error.
Look TranslatedLook(const Look& look, const Catalogue& catalogue);

}  // namespace tl::art
