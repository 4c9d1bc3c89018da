// The phone's path end to end: the library's JNI entries called as an Android host calls
// them on its rendering thread, in a real JVM (the host's Java strings, its sound class),
// into a GL context the "host" made current. The game starts on the context, draws its
// screens into it, takes a touch on the spin button; then the context is lost and a new
// one made, nativeInit runs again (the restoring branch), and the next frame is still the
// game screen while the profile's coins did not move. An activity recreated in the same
// process sets the paths the game runs on again and goes on with the running game; another
// profile is refused. As on a phone, the game and its profile live to the end of the
// process, whatever the order or the number of the tests.
//
// Each frame read back from the context is compared with the software renderer's frame of
// the same state (FrameDiff.h, the threshold of the GLES scene table).
#include <gtest/gtest.h>

#if !defined(SLOTS_TEST_JVM)
TEST(PhonePath, NeedsThisMachinesJvm)
{
    GTEST_SKIP() << "this build has no JVM to host the library's entries";
}
#else
#include "EglContext.h"
#include "FrameDiff.h"
#include "RealFrame.h"
#include "TempDir.h"

#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "screen/GameMainView.h"
#include "screen/GameSlotMachine.h"

#include "engine/render/GlesRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/App.h"

#include <jni.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

// The library's entries (jni/), linked in.
extern "C" {
jint JNI_OnLoad(JavaVM* vm, void* reserved);
jboolean Java_com_lumenforge_OrvaneRenderer_nativeSetPaths(JNIEnv* env, jclass cls, jstring assets, jstring profile);
void Java_com_lumenforge_OrvaneRenderer_nativeInit(JNIEnv* env, jclass cls, jint width, jint height);
void Java_com_lumenforge_OrvaneRenderer_nativeRender(JNIEnv* env, jclass cls);
void Java_com_lumenforge_OrvaneRenderer_nativeTouchesBegin(JNIEnv* env, jclass cls, jint id, jfloat x, jfloat y);
void Java_com_lumenforge_OrvaneRenderer_nativeTouchesEnd(JNIEnv* env, jclass cls, jint id, jfloat x, jfloat y);
}

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
// The spin button's centre, design point (1077, 62), in surface pixels from the top left.
constexpr float kSpinX = 1077.f;
constexpr float kSpinY = kHeight - 62.f;
constexpr int kTolerance = 8;
constexpr double kMostOff = 0.0025;
constexpr double kLimitSeconds = 30.0;

JNIEnv* javaEnvironment()
{
    static JNIEnv* env = [] {
        static std::string classPath = std::string("-Djava.class.path=") + SLOTS_HOST_CLASSES;
        JavaVMOption options[1];
        options[0].optionString = classPath.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* created = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
        JNI_OnLoad(vm, nullptr); // as System.load does
        return created;
    }();
    return env;
}

// The folder of the process's profile: the game started on it runs until the process ends.
const TempDir& processFolder()
{
    static const TempDir folder;
    return folder;
}

GameMainView* gameScreen()
{
    auto* screen = dynamic_cast<GameMainView*>(ViewMgr::getInst()->getCurrentMainView());
    const eng::App* app = eng::App::instance();
    return screen && app && app->getRunningScene() == screen->getParent() ? screen : nullptr;
}

class PhonePath : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_ = javaEnvironment();
        ASSERT_NE(env_, nullptr) << "no JVM";
        renderer_ = env_->FindClass("com/lumenforge/OrvaneRenderer");
        ASSERT_NE(renderer_, nullptr);
        std::string whyNot;
        context_ = EglContext::create(kWidth, kHeight, whyNot);
        ASSERT_TRUE(context_) << whyNot;
    }

    void TearDown() override
    {
        // The game lives to the end of the process, as on a phone; its renderer forgets the
        // context that goes with the test.
        if (eng::App* app = eng::App::instance()) {
            if (eng::Renderer* renderer = app->getRenderer()) renderer->contextLost();
        }
        context_.reset();
    }

    /// What a host does as an activity starts: the asset folder and the process's profile,
    /// then the surface. The first start begins the game; an activity recreated later in
    /// the process finds it running on those paths.
    void startActivity()
    {
        jstring assets = env_->NewStringUTF(SLOTS_ASSET_DIR);
        jstring profile = env_->NewStringUTF(processFolder().file("profile.db").c_str());
        ASSERT_TRUE(Java_com_lumenforge_OrvaneRenderer_nativeSetPaths(env_, renderer_, assets, profile));
        Java_com_lumenforge_OrvaneRenderer_nativeInit(env_, renderer_, kWidth, kHeight);
        ASSERT_TRUE(renderUntil([] { return gameScreen() != nullptr; })) << "the game screen never came";
    }
    /// The host's context goes and a new one is made current.
    void replaceContext()
    {
        context_.reset();
        std::string whyNot;
        context_ = EglContext::create(kWidth, kHeight, whyNot);
        ASSERT_TRUE(context_) << whyNot;
    }

    /// One host frame, about a sixtieth of a second after the last (frames are timed by the clock).
    void renderFrame()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        Java_com_lumenforge_OrvaneRenderer_nativeRender(env_, renderer_);
    }
    bool renderUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLimitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            renderFrame();
        }
        return true;
    }
    void tap(float x, float y)
    {
        Java_com_lumenforge_OrvaneRenderer_nativeTouchesBegin(env_, renderer_, 0, x, y);
        Java_com_lumenforge_OrvaneRenderer_nativeTouchesEnd(env_, renderer_, 0, x, y);
    }

    /// The frame in the context, checked to be a game frame and the software frame of the same state.
    void expectTheSoftwareFrame(const char* when)
    {
        eng::App* app = eng::App::instance();
        auto* gles = dynamic_cast<eng::GlesRenderer*>(app->getRenderer());
        ASSERT_NE(gles, nullptr) << "the game does not draw with the GLES renderer";
        const eng::Image frame = gles->readFrame();
        EXPECT_TRUE(realframe::isRealFrame(frame)) << when;
        auto software = eng::OffscreenRenderer::create(kWidth, kHeight);
        ASSERT_TRUE(software);
        software->setDesignSize(app->getWinSize());
        software->beginFrame(eng::Color4B(0, 0, 0, 255));
        app->getRunningScene()->visit(*software, eng::AffineTransform::identity());
        software->endFrame();
        const FrameDiff diff = compareFrames(frame, software->frameImage(), kTolerance);
        EXPECT_LE(diff.offShare, kMostOff) << when << ": " << diff;
    }

    JNIEnv* env_ = nullptr;
    jclass renderer_ = nullptr;
    std::unique_ptr<EglContext> context_;
    TempDir dir_;
};

TEST_F(PhonePath, TheGameDrawsIntoTheHostsContextAndComesBackAfterLosingIt)
{
    ASSERT_NO_FATAL_FAILURE(startActivity());

    // The player taps spin; the reels turn and the frame is the game screen mid-spin.
    ASSERT_TRUE(renderUntil([this] {
        tap(kSpinX, kSpinY);
        return gameScreen()->getSlotMachine()->getState() != ESlotMachineIdle;
    })) << "the spin button took no tap";
    for (int i = 0; i < 10; ++i) renderFrame();
    expectTheSoftwareFrame("mid-spin");
    ASSERT_TRUE(renderUntil([] { return gameScreen()->getSlotMachine()->getState() == ESlotMachineIdle; }));

    // The host's context goes (the app went to the background) and a new one comes.
    const double coins = DataCenter::getInst()->getUserInfo()->getCoins();
    ASSERT_NO_FATAL_FAILURE(replaceContext());
    Java_com_lumenforge_OrvaneRenderer_nativeInit(env_, renderer_, kWidth, kHeight);
    renderFrame();
    expectTheSoftwareFrame("after the context was restored");
    EXPECT_EQ(DataCenter::getInst()->getUserInfo()->getCoins(), coins);
    EXPECT_NE(gameScreen(), nullptr) << "the restore changed the screen";
}

TEST_F(PhonePath, AnActivityRecreatedInTheProcessGoesOnWithTheRunningGame)
{
    ASSERT_NO_FATAL_FAILURE(startActivity());
    GameMainView* screen = gameScreen();
    const double coins = DataCenter::getInst()->getUserInfo()->getCoins();

    // The activity goes with its surface; the process stays, and a new activity starts in it.
    ASSERT_NO_FATAL_FAILURE(replaceContext());
    const std::string other = dir_.file("other.db");
    jstring assets = env_->NewStringUTF(SLOTS_ASSET_DIR);
    jstring otherProfile = env_->NewStringUTF(other.c_str());
    EXPECT_FALSE(Java_com_lumenforge_OrvaneRenderer_nativeSetPaths(env_, renderer_, assets, otherProfile))
        << "another profile under the running game";
    EXPECT_FALSE(std::filesystem::exists(other)) << "the refused profile was touched";
    ASSERT_NO_FATAL_FAILURE(startActivity());
    renderFrame();
    expectTheSoftwareFrame("in the recreated activity");
    EXPECT_EQ(gameScreen(), screen) << "the game did not go on where it was";
    EXPECT_EQ(DataCenter::getInst()->getUserInfo()->getCoins(), coins);
}

} // namespace
#endif
