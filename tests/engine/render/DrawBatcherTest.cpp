/*
 * Feeds small tables of parts through a draw list into the batcher and compares the sorted order
 * and the batch limits as strings of part numbers. Each part is added as one quad, so the index
 * buffer alone tells which part is drawn where.
 */
#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace {

using engine::Material;

struct Part {
    char material;  // 'a', 'b': transparent sprites; 'o': opaque; '-': none (the default)
    int layer = 0;
    int order = 0;
    float z = 0;  // the camera is at the origin looking along +z
    char texture = '-';
};

struct Case {
    const char* name;
    std::vector<Part> parts;
    std::string drawOrder;  // indices of parts, in draw order
    std::string batches;    // part indices per batch, '|' between batches
};

// In the first row layer 0 comes before layer 1, which puts part 0 last. Within layer 0, order 1
// goes before order 2, and of its two parts z 9 goes before z 1, giving 3, 2, 1, 0. In the second
// row layer 5 does not hold the opaque parts back.
const Case kCases[] = {
    {"transparent parts by layer, then order, then far to near",
     {{'a', 1, 0, 5}, {'a', 0, 2, 5}, {'a', 0, 1, 1}, {'a', 0, 1, 9}},
     "3210",
     "3210"},
    {"opaque parts first, near to far, then transparent ones",
     {{'a', 0, 0, 1}, {'o', 5, 0, 9}, {'o', 5, 0, 2}},
     "210",
     "21|0"},
    {"equal keys keep the order they were added in", {{'a'}, {'b'}, {'a'}}, "012", "0|1|2"},
    {"neighbours of one material merge, another texture splits",
     {{'a', 0, 0, 0, 'x'}, {'a', 0, 0, 0, 'x'}, {'a', 0, 0, 0, 'y'}, {'a'}},
     "0123",
     "01|2|3"},
    {"parts without a material share the default one", {{'-'}, {'-', 0, 1}}, "01", "01"},
};

// A quad has 6 indices over 4 vertices of its own, so the first index of each group of six,
// divided by 4, is the part: index 8 belongs to part 2. One digit per part limits a row to ten
// parts.
std::string Indices(const std::vector<uint32_t>& sorted, size_t from, size_t count) {
    std::string parts;
    for (size_t i = from; i < from + count; i += 6)
        parts += static_cast<char>('0' + sorted[i] / 4);
    return parts;
}

TEST(DrawBatcher, SortsAndBatchesAsTheTableSays) {
    auto a = std::make_shared<Material>(engine::Shader::Find("Sprites/Default"));
    // It has the same shader as a but is another object, and that alone must keep the two out of
    // one batch.
    auto b = std::make_shared<Material>(engine::Shader::Find("Sprites/Default"));
    auto o = std::make_shared<Material>(engine::Shader::Find("Unlit/Color"));
    auto x = std::make_shared<engine::Texture2D>(1, 1);
    auto y = std::make_shared<engine::Texture2D>(1, 1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::DrawList list;
        for (const Part& p : c.parts) {
            engine::DrawItem item;
            item.material = p.material == 'a'   ? a
                            : p.material == 'b' ? b
                            : p.material == 'o' ? o
                                                : nullptr;
            item.texture = p.texture == 'x' ? x : p.texture == 'y' ? y : nullptr;
            item.sortingLayerValue = p.layer;
            item.sortingOrder = p.order;
            item.center = {0, 0, p.z};
            engine::Vertex quad[4];
            list.AddQuads(item, quad);
        }
        engine::DrawBatcher batcher;
        // Camera space looks down -z, so the camera's forward +z becomes -z.
        batcher.Build(list, engine::Matrix4x4::Scale({1, 1, -1}));
        EXPECT_EQ(Indices(batcher.indices(), 0, batcher.indices().size()), c.drawOrder);
        std::string batches;
        // The ranges are read in order: 12 indices for parts 2 and 1, then 6 for part 0, become
        // "21|0".
        for (const auto& batch : batcher.batches()) {
            if (!batches.empty()) batches += '|';
            batches += Indices(batcher.indices(), batch.firstIndex, batch.indexCount);
        }
        EXPECT_EQ(batches, c.batches);
    }
}

}  // namespace
