#pragma once

namespace host {

// "TextPro": the "Text" fields and "linkColor". Call once before documents that carry it are
// instantiated.
void RegisterTextProComponentTypes();

}  // namespace host
