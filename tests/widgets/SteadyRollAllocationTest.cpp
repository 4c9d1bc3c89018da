// Rolling number labels allocate nothing per frame once warm (the formatters write into
// stack buffers), and queueing a sound allocates nothing once the queue has grown (its
// strings are reused). Starting the sound is the audio engine's affair and not counted.
#include "WidgetFixture.h"

#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKAudioTools.h"

#include "CountingAllocator.h"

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
            allocationCounting::enabled = count;
            ZKAudioTools::getInst()->addPlayEffect(sound);
            allocationCounting::enabled = false;
            frames(1);
        }
    };
    queueOnePerFrame(false); // warm: every slot of the ring and the vertex buffers at working size
    audio_->clear();
    queueOnePerFrame(true);
    EXPECT_EQ(allocationCounting::count, 0) << "queueing";
    EXPECT_EQ(audio_->effectNames().size(), 120u);
    allocationCounting::count = 0;

    // Frames with nothing to play: only the rolls step.
    allocationCounting::enabled = true;
    frames(120);
    allocationCounting::enabled = false;
    EXPECT_EQ(allocationCounting::count, 0) << "rolling";
    EXPECT_NE(labels[1]->getString().find(':'), std::string::npos) << "still rolling through grouped values";
}
