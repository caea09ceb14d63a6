#pragma once

namespace engine {

// Makes "Text" known to templates and scene documents. Its font is a reference field naming a
// .ttf/.otf by path; one that cannot be found is a warning naming the path, and the label draws
// with the default font. Call once before documents that carry labels are instantiated.
void RegisterUiTextComponentTypes();

}  // namespace engine
