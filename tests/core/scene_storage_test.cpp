// A scene keeps its objects, their parts and their lists of parts in its own
// storage: an object destroyed in play gives its memory back for the next
// one, references to it stay missing however its memory is used again,
// parts too large or too aligned for the pools still come whole, and under
// AddressSanitizer a freed object's memory is out of bounds.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/physics/colliders.h"
#include "core/ref.h"
#include "core/scene.h"
#include "support/host_fixture.h"

namespace he {

// Larger than any pooled size: its memory comes from the heap.
class StorageTestLargePart : public Part {
public:
    static void describe(ClassBuilder<StorageTestLargePart>&) {}
    std::array<unsigned char, 3000> bytes{};
};
HE_REGISTER_PART(StorageTestLargePart);

// Aligned more than the pools align.
class alignas(64) StorageTestAlignedPart : public Part {
public:
    static void describe(ClassBuilder<StorageTestAlignedPart>&) {}
    int value = 7;
};
HE_REGISTER_PART(StorageTestAlignedPart);

namespace {

using SceneStorageTest = testing::HostTest;

TEST_F(SceneStorageTest, ADestroyedObjectsMemoryIsReusedAndReferencesToItStayMissing) {
    SceneObject& keep = make("Keep");
    SceneObject& gone = make("Gone");
    gone.add_part<BoxCollider>();
    Ref<SceneObject> to_gone(&gone);
    Ref<Placement> to_placement(&gone.placement());
    const size_t live = scene().storage().live();
    void* memory = &gone;

    scene().destroy(gone);
    frames(1);
    EXPECT_LT(scene().storage().live(), live) << "its object, parts and list went back";
    SceneObject& next = make("Next");
    next.add_part<BoxCollider>();
    EXPECT_EQ(static_cast<void*>(&next), memory) << "the next object takes the freed memory";
    EXPECT_EQ(scene().storage().live(), live);

    EXPECT_FALSE(to_gone.valid());
    EXPECT_FALSE(to_placement.valid());
    EXPECT_THROW(to_gone->name(), MissingReference);
    EXPECT_EQ(Ref<SceneObject>(&next)->name(), "Next");
    EXPECT_EQ(scene().objects(), (std::vector<SceneObject*>{&keep, &next}));
}

TEST_F(SceneStorageTest, PartsTooLargeOrTooAlignedForThePoolsComeWholeAndGoCleanly) {
    for (int round = 0; round < 3; ++round) {
        SceneObject& o = make("Odd" + std::to_string(round));
        auto& large = o.add_part<StorageTestLargePart>();
        auto& aligned = o.add_part<StorageTestAlignedPart>();
        large.bytes.fill(static_cast<unsigned char>(round + 1));
        EXPECT_EQ(large.bytes.back(), round + 1);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(&aligned) % 64, 0u) << "round " << round;
        EXPECT_EQ(aligned.value, 7);
        EXPECT_EQ(o.get_part<StorageTestLargePart>(), &large);
        if (round < 2) {
            scene().destroy(o);
            frames(1);
        }
    }
    // The last one goes with the scene.
    host.new_scene("Next");
    frames(1);
}

TEST_F(SceneStorageTest, AReplacedScenesMemoryIsTakenByTheNextSceneAndAnOldObjectStaysOutOfBounds) {
    // Two rounds: the scene between them is small, and must hand the big
    // one's memory on rather than keep or free it.
    std::vector<void*> first_round;
    for (int round = 0; round < 2; ++round) {
        Scene& big = host.new_scene("Big");
        std::vector<void*> made;
        for (int i = 0; i < 600; ++i) {
            SceneObject& o = big.create_object("Crate");
            o.add_part<BoxCollider>();
            made.push_back(&o);
        }
        frames(1);
        host.new_scene("Small").create_object("Lamp");
        frames(1);
        if (round == 0) {
            first_round = made;
            continue;
        }
        EXPECT_EQ(made, first_round) << "the second big scene's objects lie where the first one's did, in order";
    }
#ifdef HE_POOL_POISON
    // Between scenes the memory is out of bounds, as freed memory would be.
    host.new_scene("Empty");
    frames(1);
    auto* old = static_cast<const SceneObject*>(first_round[5]);
    EXPECT_DEATH(
        {
            volatile size_t seen = old->name().size();
            (void)seen;
        },
        "use-after-poison");
#endif
}

TEST_F(SceneStorageTest, AFreedObjectsMemoryIsOutOfBoundsUnderTheSanitizer) {
#ifndef HE_POOL_POISON
    GTEST_SKIP() << "only a sanitizer build sees it";
#else
    SceneObject& gone = make("Gone");
    const std::string* name = &gone.name();
    scene().destroy(gone);
    frames(1);
    EXPECT_DEATH(
        {
            volatile size_t seen = name->size();
            (void)seen;
        },
        "use-after-poison");
#endif
}

}  // namespace
}  // namespace he
