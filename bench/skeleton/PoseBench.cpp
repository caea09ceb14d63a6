// 200 skeletons of 30 bones, each bone holding a region: a pose (every bone turned), the world
// transforms and the region corners through the skeleton, against a plain loop over arrays
// doing the same trigonometry and 2D affine products. Both figures are per bone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/math/Mathf.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "util/BaselineReporter.h"

namespace {

// Both benchmarks pose 6,000 bones per pass, all at one angle that grows by half a degree each
// time. The skeleton path sets the local rotations, then updates the world transforms, then asks
// for each slot's corners; the order matters, as corners follow from world transforms. The plain
// path does all three for one bone before going to the next, which works because a parent comes
// before its children in the arrays.
constexpr int kSkeletons = 200;
constexpr int kBones = 30;

void PerBone(benchmark::State& state) {
    // The counter reads as time per bone: a pass of 120 microseconds over 6,000 bones gives 20 ns.
    state.counters["per_bone"] =
        benchmark::Counter(kSkeletons * kBones, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

// A chain of bones, each 10 along its parent and turned a little, with a 4x4 region.
std::shared_ptr<engine::SkeletonData> Chain() {
    auto data = std::make_shared<engine::SkeletonData>();
    auto sprite = std::make_shared<engine::Sprite>(std::make_shared<engine::Texture2D>(4, 4),
                                                   engine::Rect(0, 0, 4, 4));
    data->skins.push_back({"default", {}});
    for (int i = 0; i < kBones; ++i) {
        // Bone 0 gets parent -1 and is the root; each later bone hangs from the one before it.
        data->bones.push_back({"b" + std::to_string(i), i - 1, 10, 0, 5, 1, 1, 0, 0});
        data->slots.push_back({"s" + std::to_string(i), i, engine::Color::white(), "r"});
        engine::SkeletonAttachment region;
        region.name = "r", region.region = sprite, region.width = 4, region.height = 4;
        region.UpdateCorners();
        // The key pairs the slot's index with the attachment name, the same "r" the slot was
        // given. The region is copied in, so its corners must be updated before this.
        data->skins[0].attachments.emplace(std::pair(i, std::string("r")), region);
    }
    return data;
}

void BM_SkeletonPose(benchmark::State& state) {
    auto data = Chain();
    std::vector<engine::Skeleton> skeletons(kSkeletons, engine::Skeleton(data));
    std::vector<engine::Vector2> corners;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.5f;
        for (engine::Skeleton& skeleton : skeletons) {
            // This overwrites the small turn from the setup data on every bone, so both benchmarks
            // pose the same angles.
            for (engine::Bone& bone : skeleton.bones())
                bone.pose.rotation = angle;
            skeleton.UpdateWorldTransform();
            for (int slot = 0; slot < kBones; ++slot) {
                skeleton.ComputeWorldVertices(slot, corners);
                benchmark::DoNotOptimize(corners.data());
            }
        }
    }
    PerBone(state);
}
BENCHMARK(BM_SkeletonPose)->Unit(benchmark::kMicrosecond);

// Chains lie end to end, so index i is bone i % 30 of skeleton i / 30. A local point (x, y) maps
// to (a * x + b * y + wx, c * x + d * y + wy).
struct PlainBones {
    std::vector<float> x, y, rotation, scaleX, scaleY, a, b, c, d, wx, wy;
    std::vector<int> parent;
};

void BM_PlainAffineLoop(benchmark::State& state) {
    const size_t n = kSkeletons * kBones;
    PlainBones p;
    for (auto* v :
         {&p.x, &p.y, &p.rotation, &p.scaleX, &p.scaleY, &p.a, &p.b, &p.c, &p.d, &p.wx, &p.wy})
        v->assign(n, 0.0f);
    p.parent.resize(n);
    for (size_t i = 0; i < n; ++i) {
        p.x[i] = 10, p.scaleX[i] = 1, p.scaleY[i] = 1;
        // Indices 0, 30, 60 and so on start a new chain with -1; index 31 has parent 30.
        p.parent[i] = i % kBones == 0 ? -1 : static_cast<int>(i) - 1;
    }
    std::vector<engine::Vector2> corners(4);
    const float hw = 2, hh = 2;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.5f;
        for (size_t i = 0; i < n; ++i) {
            p.rotation[i] = angle;
            float rx = p.rotation[i] * engine::Mathf::Deg2Rad;
            // The y axis stands 90 degrees on from the x axis. At angle 0 the four products come
            // to 1, 0, 0, 1, the identity.
            float ry = (p.rotation[i] + 90.0f) * engine::Mathf::Deg2Rad;
            float la = std::cos(rx) * p.scaleX[i], lb = std::cos(ry) * p.scaleY[i];
            float lc = std::sin(rx) * p.scaleX[i], ld = std::sin(ry) * p.scaleY[i];
            int up = p.parent[i];
            if (up < 0) {
                p.a[i] = la, p.b[i] = lb, p.c[i] = lc, p.d[i] = ld, p.wx[i] = p.x[i],
                p.wy[i] = p.y[i];
            } else {
                // The parent's matrix, already updated in this pass, multiplies the local one, so
                // turns add up along the chain: at 0.5 degrees a bone, the last of 30 stands at
                // 15.
                p.a[i] = p.a[up] * la + p.b[up] * lc, p.b[i] = p.a[up] * lb + p.b[up] * ld;
                p.c[i] = p.c[up] * la + p.d[up] * lc, p.d[i] = p.c[up] * lb + p.d[up] * ld;
                p.wx[i] = p.a[up] * p.x[i] + p.b[up] * p.y[i] + p.wx[up];
                p.wy[i] = p.c[up] * p.x[i] + p.d[up] * p.y[i] + p.wy[up];
            }
            const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            for (int k = 0; k < 4; ++k) {
                corners[k] = {p.a[i] * local[k][0] + p.b[i] * local[k][1] + p.wx[i],
                              p.c[i] * local[k][0] + p.d[i] * local[k][1] + p.wy[i]};
            }
            // One buffer serves all bones, so this marks each bone's corners as used before the
            // next bone overwrites them.
            benchmark::DoNotOptimize(corners.data());
        }
    }
    PerBone(state);
}
BENCHMARK(BM_PlainAffineLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_SkeletonPose", "BM_PlainAffineLoop");
}
