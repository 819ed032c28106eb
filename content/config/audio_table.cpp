/*
 * Fills a sound row and writes its six columns as text.
 */
#include "content/config/audio_table.h"

#include "content/config/row_text.h"
#include "engine/audio/audio_clip.h"

namespace Zun::cfg {

// The type number is stored unchecked, and Clip starts out null.
AudioTable::AudioTable(std::string id, std::string des, int32_t type, std::string path, float volume,
                       std::string interval)
    : id(std::move(id)), des(std::move(des)), type(type), path(std::move(path)), volume(volume),
      interval(std::move(interval)) {}

// Clip is left out, so the text is the same before and after loading.
std::string AudioTable::ToString() const {
  return RowText()
      .Add("id", id)
      .Add("des", des)
      .Add("type", type)
      .Add("path", path)
      .Add("volume", volume)
      .Add("interval", interval)
      .Done();
}

}  // namespace Zun::cfg
