/*
 * Reads and writes the held string under the key "text", which both must share.
 */
#include "engine/scene/TextHolder.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"

namespace engine {

void TextHolder::ReadFields(FieldReader& in) { in.Read("text", text_); }

void TextHolder::WriteFields(FieldWriter& out) const { out.Write("text", text_); }

}  // namespace engine
