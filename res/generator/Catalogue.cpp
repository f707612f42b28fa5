/*
 * Builds a map from source text to translation out of a Qt Linguist file and rewrites a look
 * description with it. ReadSkinCatalogue streams through the XML and passes each message of the
 * Skin context to ReadMessage. TranslatedLook then looks up the painted texts in copies of the
 * JSON and returns a new Look. Input that is unreadable, unfinished or lacks a needed text ends in
 * an ArtError, so no half-translated look is returned.
 */
#include "Catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QXmlStreamReader>

namespace tl::art {

namespace {

struct Entry {
  QString context;
  QString source;
  QString translation;
  bool unfinished = false;
};

// One <message> of the current <context>, read up to its end.
Entry ReadMessage(QXmlStreamReader& xml, const QString& context) {
  Entry entry;
  entry.context = context;
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("source")) {
      entry.source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const QString type = xml.attributes().value(QLatin1String("type")).toString();
      // Any non-empty type attribute marks the entry, whatever its value.
      entry.unfinished = !type.isEmpty();
      // Text inside nested elements is joined in; the default mode would raise an XML error at the
      // first child element.
      entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else {
      // The reader must stand at the end of this child, or the next readNextStartElement would
      // step into it instead of on to its sibling.
      xml.skipCurrentElement();
    }
  }
  return entry;
}

QString Translate(const Catalogue& catalogue, const QString& text) {
  const auto found = catalogue.find(text);
  if (found == catalogue.end()) {
    throw ArtError("the catalogue has no translation of the painted text '" + text.toStdString() + "'");
  }
  return found->second;
}

// Replaces obj[key] by its translation where the key is present.
void TranslateField(QJsonObject& obj, const char* key, const Catalogue& catalogue) {
  // An absent key stays absent, so a card without a header doesn't gain one.
  if (obj.contains(QLatin1String(key))) {
    obj[QLatin1String(key)] = Translate(catalogue, obj.value(QLatin1String(key)).toString());
  }
}

// Each object of obj[key] (an array) with its field translated.
void TranslateEach(QJsonObject& obj, const char* key, const char* field, const Catalogue& catalogue) {
  QJsonArray items = obj.value(QLatin1String(key)).toArray();
  for (QJsonValueRef item : items) {
    QJsonObject o = item.toObject();
    TranslateField(o, field, catalogue);
    // The object is a copy, so it has to be stored back through the reference into the array.
    item = o;
  }
  // An absent key becomes an empty array here.
  obj[QLatin1String(key)] = items;
}

}  // namespace

Catalogue ReadSkinCatalogue(const QString& tsPath) {
  QFile file(tsPath);
  if (!file.open(QIODevice::ReadOnly)) {
    throw ArtError("cannot read " + tsPath.toStdString());
  }
  QXmlStreamReader xml(&file);
  Catalogue catalogue;
  QString context;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message") && context == QLatin1String("Skin")) {
      const Entry entry = ReadMessage(xml, context);
      if (entry.unfinished || entry.translation.isEmpty()) {
        throw ArtError(tsPath.toStdString() + ": the painted text '" + entry.source.toStdString() +
                       "' is not translated");
      }
      catalogue[entry.source] = entry.translation;
    }
  }
  // The loop also ends on malformed XML, because atEnd turns true after an error; without this
  // check a truncated file would pass as a short catalogue.
  if (xml.hasError()) {
    throw ArtError(tsPath.toStdString() + ": " + xml.errorString().toStdString());
  }
  return catalogue;
}

Look TranslatedLook(const Look& look, const Catalogue& catalogue) {
  // Changes go to this copy, and the look passed in keeps its texts.
  QJsonObject root = look.Root();
  QJsonArray windows = root.value(QLatin1String("windows")).toArray();
  for (QJsonValueRef value : windows) {
    QJsonObject window = value.toObject();
    if (window.contains(QLatin1String("titleBar"))) {
      QJsonObject bar = window.value(QLatin1String("titleBar")).toObject();
      TranslateField(bar, "text", catalogue);
      window[QLatin1String("titleBar")] = bar;
    }
    TranslateEach(window, "cards", "header", catalogue);
    TranslateEach(window, "texts", "text", catalogue);
    value = window;
  }
  root[QLatin1String("windows")] = windows;
  TranslateEach(root, "buttons", "caption", catalogue);
  return Look::FromRoot(root);
}

}  // namespace tl::art
