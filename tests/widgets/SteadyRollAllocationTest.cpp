// Rolling number labels allocate nothing per frame once warm (the formatters write into
// stack buffers), and queueing a sound allocates nothing once the queue has grown (its
// strings are reused). Starting the sound is the audio engine's affair and not counted.
// Counting replaces the global operator new for this test binary.
#include "WidgetFixture.h"

#include "ZKAtlasNumber.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
long allocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// The library's temporary buffers come from the nothrow form; it must pair with the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}

// GCC cannot see that these deletes pair with the malloc-based new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace widgettest;

TEST_F(WidgetTest, RollingAtlasLabelsAndQueueingSoundsAllocateNothingOnceWarm)
{
    ZKAtlasNumber* labels[] = {new ZKAtlasNumber(), new CommaAtlasNumber(), new TimeLabelAtlas()};
    for (ZKAtlasNumber* label : labels) {
        label->createView("main/number.png", 20.f, 25.f, '0', 0);
        scene_->addChild(label);
        label->setValue(1e15); // the widest text of the roll below ("1:000:000:000:000:000") sizes every buffer
        label->setValueEffect(0, 1000.f);
    }
    // A name too long for a string's inline buffer: a queue that copied it afresh would allocate.
    const char* sound = "audio/after_freespins.mp3";
    auto queueOnePerFrame = [this, sound](bool count) {
        for (int i = 0; i < 120; ++i) {
            counting = count;
            ZKAudioTools::getInst()->addPlayEffect(sound);
            counting = false;
            frames(1);
        }
    };
    queueOnePerFrame(false); // warm: every slot of the ring and the vertex buffers at working size
    audio_->clear();
    queueOnePerFrame(true);
    EXPECT_EQ(allocations, 0) << "queueing";
    EXPECT_EQ(audio_->effectNames().size(), 120u);
    allocations = 0;

    // Frames with nothing to play: only the rolls step.
    counting = true;
    frames(120);
    counting = false;
    EXPECT_EQ(allocations, 0) << "rolling";
    EXPECT_NE(labels[1]->getString().find(':'), std::string::npos) << "still rolling through grouped values";
}
