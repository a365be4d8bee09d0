// The sound manager frame by frame on the persistent object "UI": music changes with their
// fades, the effect queue, volumes and pitches, the break-off held during a reload; the
// interface cues and voice lines on top of it; the battle's sound seams.
#include "tests/shell/ShellFixture.h"

#include "battle/rules/BattleHost.h"
#include "battle/units/skills/SkillSounder.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/AudioClip.h"
#include "resources/ResourceMgr.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/UISoundManager.h"

#include <map>

namespace vor::test {
namespace {

// Fade speeds passed to PlayBGM are volume per second, so at this step a speed of 6 moves the
// volume by 0.1 a frame: 10 frames out and 10 in. The frame counts in the music tests are chosen
// from that.
constexpr float kFrame = 1.0f / 60.0f;
// LoadOriginal is overloaded, and a hook takes one function's address as a template argument, so
// the cast picks the overload by its full signature. If that signature changes, this line stops
// compiling.
constexpr auto kLoadOriginal =
    static_cast<void (ResourcesManager::*)(const std::type_info&, AssetType, std::string_view, LoadCB, lua::Function,
                                           eResourceType, bool, LoadParams)>(&ResourcesManager::LoadOriginal);

// Each test gets a fresh "UI" object carrying a listener and both managers. Tests drive the
// managers through calls, advance time only with Frames or Seconds, and then read the music and
// effect sources.
class SoundTest : public ShellTest {
protected:
    // The base fixture is set up first, and resources and battle seams are emptied before the
    // managers exist, so nothing registered by an earlier test is there when they wake.
    void SetUp() override {
        ShellTest::SetUp();
        ResetResources();
        BattleHost::Reset();
        ui = engine::GameObject::Create("UI");
        // The listener sits on the managers' own object. The test of a lost listener destroys this
        // one and puts another on a different object.
        ui->AddComponent<engine::AudioListener>();
        sound = ui->AddComponent<SoundManager>();
        cues = ui->AddComponent<UISoundManager>();
    }
    void TearDown() override {
        BattleHost::Reset();
        ShellTest::TearDown();
    }
    // Frames, with the resource pump the root scene manager runs in the game.
    static void Frames(int n, float dt = kFrame) {
        // Load callbacks are delivered after the engine step, so an effect queued by a callback in
        // one frame is started by the next step at the earliest. This is why the cue tests run two
        // or three frames after a play.
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
            ResourcesManager::Instance().LoadedCB();
        }
    }
    // Runs frames for that much frame time.
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // The raw pointer is taken before the move, because Resources owns the clip afterwards;
    // callers only borrow it. The asset is stored under the "Sound/UI/" prefix, while cue fields
    // hold the bare name. The default of 30 seconds outlasts the few seconds of frames a test
    // runs, so music and effects don't end by themselves unless a shorter length is given.
    static engine::AudioClip* Clip(std::string_view name, float length = 30.0f) {
        auto clip = std::make_unique<engine::AudioClip>(name, length);
        engine::AudioClip* raw = clip.get();
        engine::Resources::AddAsset("Sound/UI/" + std::string(name), std::move(clip));
        return raw;
    }
    const engine::AudioSource& Bgm() const { return *sound->bgmSource(); }
    const engine::AudioSource& Se() const { return *sound->seSource(); }
    // Names the clip assigned to the music source, whether or not it can be heard: a source faded
    // to volume 0 still reports its clip. No clip gives an empty string.
    std::string Playing() const { return Bgm().clip ? std::string(Bgm().clip->name()) : ""; }

    // Borrowed pointers: the engine owns the object and its components, so nothing here is deleted
    // by the fixture.
    engine::GameObject* ui = nullptr;
    SoundManager* sound = nullptr;
    UISoundManager* cues = nullptr;
};

// --- music ----------------------------------------------------------------------------------

TEST_F(SoundTest, AChangeFadesOutThenInAndTheSameClipIsRefusedUnlessForced) {
    engine::AudioClip* a = Clip("A");
    // The arguments are the clip, the fade speed, a callback for the end of the change, the loop
    // flag and the force flag. The result tells whether the change was accepted.
    ASSERT_TRUE(sound->PlayBGM(a, 6.0f, nullptr, true, false));
    // The fade-out runs even with nothing playing, so 1/6 s, rounded to 10 frames, passes before A
    // is switched in at volume 0.
    Seconds(1.0f / 6.0f);
    EXPECT_EQ(Playing(), "A") << "the fade-out of silence lasts 1/6 s";
    EXPECT_TRUE(Bgm().isPlaying());
    EXPECT_TRUE(Bgm().loop) << "iOneShot is the loop flag";
    EXPECT_FLOAT_EQ(Bgm().volume, 0.0f);
    // Five more frames at 0.1 each bring the volume to about 0.5. The tolerance of 0.07 is below
    // one frame's step, so a fade that is one frame early or late is caught.
    Seconds(0.5f / 6.0f);
    EXPECT_NEAR(Bgm().volume, 0.5f, 0.07f) << "half-way up";
    // Five frames finish the fade-in, and one extra frame absorbs rounding in the summed frame
    // times.
    Seconds(0.5f / 6.0f + kFrame);
    EXPECT_FLOAT_EQ(Bgm().volume, 1.0f);
    EXPECT_EQ(sound->getBGMClip(), a);

    // A is already playing and the force flag is off, so the call is refused. Thirty frames would
    // be enough for a whole change of 20, which makes the unchanged start count and volume
    // meaningful.
    EXPECT_FALSE(sound->PlayBGM(a, 6.0f, nullptr, true, false));
    Frames(30);
    EXPECT_EQ(Bgm().starts(), 1);
    EXPECT_FLOAT_EQ(Bgm().volume, 1.0f);

    int finished = 0;
    EXPECT_TRUE(sound->PlayBGM(
        a, 6.0f, [&] { ++finished; }, true, true));
    // Five frames are half of the 10-frame fade-out, so the volume must be visibly below 1 here.
    // The 30 frames that follow cover the rest of the fade-out and the whole fade-in.
    Frames(5);
    EXPECT_LT(Bgm().volume, 1.0f) << "forced: the same clip fades out";
    Frames(30);
    EXPECT_EQ(Bgm().starts(), 2);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Bgm().volume, 1.0f);
}

TEST_F(SoundTest, ALaterChangeReplacesTheWaitingClip) {
    engine::AudioClip* a = Clip("A");
    sound->PlayBGM(a, 6.0f, nullptr, true, false);
    Frames(30);
    int bDone = 0;
    // At speed 2 the fade-out takes 30 frames, so after 10 frames A is still playing at roughly
    // two thirds of its volume and B is only waiting.
    sound->PlayBGM(
        Clip("B"), 2.0f, [&] { ++bDone; }, true, false);
    Frames(10);
    const float mid = Bgm().volume;
    ASSERT_GT(mid, 0.0f);
    // The refusal covers the clip that is waiting as well as the one that is playing, so asking
    // twice for the same music doesn't restart its fade.
    EXPECT_FALSE(sound->PlayBGM(sound->waitingClip(), 2.0f, nullptr, true, false)) << "B waits";
    sound->PlayBGM(Clip("C"), 2.0f, nullptr, true, false);
    Frames(1);
    // The new fade-out scales the volume it started from. With mid at about 0.667, one frame gives
    // 0.667 * (1 - 2/60), or about 0.644; a fade begun from full volume would jump up to about
    // 0.967.
    EXPECT_NEAR(Bgm().volume, mid * (1.0f - 2.0f * kFrame), 1e-4f) << "restarted from the current volume";
    std::vector<std::string> heard;
    // The loop notes a name only when it changes. Its 120 frames exceed the 60 needed for both
    // fades at speed 2, so B would show up here if it were ever switched in. Its callback must not
    // run either, since its change never finished.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (heard.empty() || heard.back() != Playing()) {
            heard.push_back(Playing());
        }
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(bDone, 0);
}

TEST_F(SoundTest, NoClipFadesToSilenceAndReleasesTheOldOne) {
    sound->PlayBGM(Clip("A"), 6.0f, nullptr, true, false);
    Frames(30);
    std::vector<std::string> released;
    // The lambda takes the place of DestroyObject while the counter lives, so the release is
    // recorded, not carried out. A "+" marks a call with the unload flag set; the expected plain
    // "A" therefore also checks that the flag is false. It is installed after A has settled, so
    // only the change to silence is recorded.
    CallCounter<&ResourceMgr::DestroyObject> release([&](ResourceMgr*, engine::Object* obj, bool unload) {
        released.push_back(std::string(obj->name()) + (unload ? "+" : ""));
    });
    sound->PlayBGM(nullptr, 6.0f, nullptr, true, false);
    Frames(30);
    EXPECT_EQ(released, std::vector<std::string>{"A"});
    EXPECT_EQ(Bgm().clip, nullptr) << "the fade-in that follows has nothing to sound";
    EXPECT_EQ(sound->getBGMClip(), nullptr);
}

TEST_F(SoundTest, ATimeScaleOfZeroHoldsAFade) {
    sound->PlayBGM(Clip("A"), 6.0f, nullptr, true, false);
    Frames(30);
    sound->PlayBGM(Clip("B"), 6.0f, nullptr, true, false);
    // Three of the 10 fade-out frames pass, so the fade is caught with volume still to lose and A
    // not yet replaced.
    Frames(3);
    const float held = Bgm().volume;
    engine::Time::SetTimeScale(0.0f);
    // Sixty frames are three times what the whole change needs, so any progress made from unscaled
    // time would move the volume or switch the clip. Once the scale is back at 1, 30 frames are
    // enough to finish it.
    Frames(60);
    EXPECT_FLOAT_EQ(Bgm().volume, held);
    EXPECT_EQ(Playing(), "A");
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(Playing(), "B");
}

// While the game reloads a change ends its fade-out without switching; once the reload is over
// the same clip must still be accepted, or the login panel's music is refused for good.
TEST_F(SoundTest, AChangeHeldByABreakOffIsDroppedWhenItEnds) {
    sound->PlayBGM(Clip("A"), 6.0f, nullptr, true, false);
    Frames(30);
    engine::AudioClip* login = Clip("Login");
    // The break-off is set before the request. The request is still accepted and its fade-out
    // runs, but the switch at the end of the fade-out doesn't happen and the callback isn't
    // called.
    sound->SetisBreakOff(true);
    int done = 0;
    EXPECT_TRUE(sound->PlayBGM(
        login, 6.0f, [&] { ++done; }, true, false));
    Frames(30);
    EXPECT_EQ(Playing(), "A") << "the old music plays on";
    EXPECT_FLOAT_EQ(Bgm().volume, 0.0f);
    EXPECT_EQ(done, 0);
    // Ending the break-off must also forget the waiting clip. If Login stayed there, the next
    // unforced request for it would be refused as already waiting, and A would remain at volume 0.
    sound->SetisBreakOff(false);
    EXPECT_EQ(sound->waitingClip(), nullptr);
    EXPECT_TRUE(sound->PlayBGM(login, 6.0f, nullptr, true, false));
    Frames(30);
    EXPECT_EQ(Playing(), "Login");
    EXPECT_FLOAT_EQ(Bgm().volume, 1.0f);
}

TEST_F(SoundTest, VolumesAreTheBaseTimesTheScaleAndPitchesAreClamped) {
    // The base volume starts at 1, so the scale alone shows here. Next, base 0.4 times scale 0.5
    // gives 0.2, and base 7 is clamped to 1 and gives 0.5. The scale must survive each change of
    // the base.
    sound->SetBGMVolumeScale(0.5f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.5f);
    sound->SetBGMVolume(0.4f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.2f);
    sound->SetBGMVolume(7.0f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.5f) << "the base is clamped to 1";
    sound->SetSEVolumeScale(0.25f);
    // A negative base is clamped to 0, so the result is 0 and not -0.25.
    sound->SetSEVolume(-1.0f);
    EXPECT_FLOAT_EQ(sound->GetSEVolume(), 0.0f);
    // SetVolume replaces both bases and leaves both scales: 0.8 * 0.25 = 0.2 for effects and 0.8 *
    // 0.5 = 0.4 for music.
    sound->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(sound->GetSEVolume(), 0.2f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.4f);

    // Pitches are limited to the range -3 to 3. Negative values are kept within it, and the single
    // setter reaches both music and effects.
    for (auto [asked, got] : {std::pair{5.0f, 3.0f}, {-7.0f, -3.0f}, {1.5f, 1.5f}}) {
        sound->SetPitch(asked);
        EXPECT_FLOAT_EQ(Bgm().pitch, got) << asked;
        EXPECT_FLOAT_EQ(sound->GetSEPitch(), got) << asked;
    }
}

TEST_F(SoundTest, MuteSwitchesFollowTheirFlags) {
    sound->SetBGMMute(true);
    // The switch flips the current state, and effects start unmuted, so one call mutes them. The
    // music flag was set directly, and one flip clears it again.
    sound->SwitchSEMute();
    EXPECT_TRUE(sound->isBGMMute());
    EXPECT_TRUE(sound->isSEMute());
    sound->SwitchBGMMute();
    EXPECT_FALSE(sound->isBGMMute());
    engine::AudioClip* a = Clip("A");
    // The play only queues the clip. The mute is read from the source after the next frame, when
    // the queue has been processed.
    sound->PlaySE(a);
    Frames(1);
    EXPECT_TRUE(Se().mute) << "the queued play applies the effect flag";
}

// Both scales start at 1; pause and unpause reach the music; the effect mute reaches effects on
// a target and immediate ones; StopSE stops the effect source.
TEST_F(SoundTest, ScalesStartAtOnePauseAndTheEffectMuteEverywhere) {
    EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 1.0f);
    EXPECT_FLOAT_EQ(sound->seVolumeScale(), 1.0f);
    EXPECT_TRUE(Bgm().loop) << "the music source loops until a change says otherwise";
    sound->PlayBGM(Clip("A"), 6.0f, nullptr, true, false);
    Frames(30);
    sound->PauseBGM();
    EXPECT_TRUE(Bgm().paused());
    sound->UnPauseBGM();
    EXPECT_FALSE(Bgm().paused());

    sound->SetSEMute(true);
    EXPECT_TRUE(sound->isSEMute()) << "the effect source is muted";
    // The ship is created without an audio source; playing on it as a target adds one. That
    // happens when the queue is processed, so a frame must pass before the component can be looked
    // up.
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    sound->PlaySE(Clip("Boom"), 1.0f, ship);
    Frames(1);
    ASSERT_NE(ship->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_TRUE(ship->GetComponent<engine::AudioSource>()->mute) << "on a target";
    auto* own = engine::GameObject::Create("Gun")->AddComponent<engine::AudioSource>();
    // No frame is run after this call: the immediate path bypasses the queue and sets up the given
    // source before it returns.
    sound->PlaySEImmediate(Clip("Shot"), own, 1.0f);
    EXPECT_TRUE(own->mute) << "immediate";

    // The accessor returns a pointer to const, so the cast is needed to start the source by hand
    // and give StopSE something to stop.
    auto* se = const_cast<engine::AudioSource*>(sound->seSource()); // the manager's own source
    se->Play();
    ASSERT_TRUE(se->isPlaying());
    sound->StopSE();
    EXPECT_FALSE(se->isPlaying());
}

// The sound object persists across a scene load that replaces the current scene.
TEST_F(SoundTest, TheSoundObjectOutlivesASceneChange) {
    // The target scene is empty, so a "UI" object found after the load can only be the one from
    // the fixture.
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene) {});
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_NE(engine::GameObject::Find("UI"), nullptr);
}

// --- effects --------------------------------------------------------------------------------

TEST_F(SoundTest, QueuedEffectsStartOnePerFrame) {
    engine::AudioClip* a = Clip("A");
    for (int i = 0; i < 3; ++i) {
        sound->PlaySE(a, 0.5f);
    }
    // A null clip is ignored at the call and takes no place in the queue, hence a count of 3 after
    // four calls.
    sound->PlaySE(nullptr);
    EXPECT_EQ(sound->queuedCount(), 3u);
    // Clips asked for in the same frame are started one after another over the following frames.
    // The one-shot list on the effect source grows by exactly one each time, and then stays at 3
    // once the queue is empty.
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_EQ(Se().oneShots().size(), frame);
    }
    EXPECT_FLOAT_EQ(Se().oneShots().back().volumeScale, 0.5f);
    Frames(2);
    EXPECT_EQ(Se().oneShots().size(), 3u);
}

TEST_F(SoundTest, AnEffectOnATargetUsesItsSourceAtTheEffectVolume) {
    sound->SetSEVolume(0.5f);
    sound->SetSEPitch(2.0f);
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    // A target moves the effect onto that object's own source, so no one-shot appears on the
    // shared one. The volume is the effect volume times the scale of the call, 0.5 * 0.5 = 0.25,
    // and the pitch is the effect pitch.
    sound->PlaySE(Clip("Boom"), 0.5f, ship);
    Frames(1);
    auto* source = ship->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_FLOAT_EQ(source->pitch, 2.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(Se().oneShots().empty());
}

TEST_F(SoundTest, AnEffectScaleOfZeroSilencesQueuedAndImmediateEffects) {
    sound->SetSEVolumeScale(0.0f);
    engine::AudioClip* a = Clip("A");
    sound->PlaySE(a);
    Frames(1);
    ASSERT_EQ(Se().oneShots().size(), 1u);
    // What is heard from a one-shot is the source volume times its own scale. Checking the product
    // leaves it open which of the two factors carries the zero.
    EXPECT_FLOAT_EQ(Se().volume * Se().oneShots()[0].volumeScale, 0.0f);
    auto* own = engine::GameObject::Create("Gun")->AddComponent<engine::AudioSource>();
    sound->PlaySEImmediate(a, own, 1.0f);
    // A scale of zero silences by volume and doesn't skip the play: the source runs, at volume 0.
    EXPECT_TRUE(own->isPlaying());
    EXPECT_FLOAT_EQ(own->volume, 0.0f);
}

TEST_F(SoundTest, ImmediateEffectsScaleTheSourcesOwnBase) {
    sound->SetSEVolume(0.5f);
    sound->SetSEPitch(2.0f);
    auto* own = engine::GameObject::Create("Gun")->AddComponent<engine::AudioSource>();
    // The immediate path treats the source's own settings as a base. The volume becomes 0.8 * 0.5
    // (effect volume) * 0.5 (call scale) = 0.2, and the pitch 0.5 * 2 = 1.
    own->volume = 0.8f;
    own->pitch = 0.5f;
    engine::AudioClip* a = Clip("A", 1.0f);
    sound->PlaySEImmediate(a, own, 0.5f);
    EXPECT_FLOAT_EQ(own->volume, 0.2f);
    EXPECT_FLOAT_EQ(own->pitch, 1.0f);
    EXPECT_EQ(own->clip.get(), a);
    Seconds(1.1f);
    EXPECT_FALSE(own->isPlaying()) << "a clip ends after its length";

    // A null clip, a null source and a break-off each end the call without touching the source, so
    // its start count stays at 1 from the first play.
    sound->PlaySEImmediate(nullptr, own, 1.0f);
    sound->PlaySEImmediate(a, nullptr, 1.0f);
    sound->SetisBreakOff(true);
    sound->PlaySEImmediate(a, own, 1.0f);
    EXPECT_EQ(own->starts(), 1);
}

TEST_F(SoundTest, BreakOffQueuesNothingAndKeepsWhatIsQueued) {
    engine::AudioClip* a = Clip("A");
    // One effect is queued before the break-off and one is asked for during it. The first is held
    // and the second is dropped, so the count stays at 1 over three frames and exactly one effect
    // starts afterwards.
    sound->PlaySE(a);
    sound->SetisBreakOff(true);
    sound->PlaySE(a);
    Frames(3);
    EXPECT_EQ(sound->queuedCount(), 1u);
    EXPECT_TRUE(Se().oneShots().empty());
    sound->SetisBreakOff(false);
    Frames(3);
    EXPECT_EQ(Se().oneShots().size(), 1u);
}

TEST_F(SoundTest, ClearUnloadsClipsAndKeepsFlagsAndScales) {
    engine::AudioClip* music = Clip("Music");
    engine::AudioClip* shot = Clip("Shot");
    sound->PlayBGM(music, 6.0f, nullptr, true, false);
    Frames(30);
    sound->SetBGMMute(true);
    sound->SetBGMVolumeScale(0.5f);
    // No frame follows this play, so the clip is still waiting in the queue when Clear runs. Clear
    // must unload queued clips too, not only the music that is playing.
    sound->PlaySE(shot);
    sound->Clear();
    EXPECT_EQ(sound->queuedCount(), 0u);
    EXPECT_EQ(Bgm().clip, nullptr);
    EXPECT_FALSE(Bgm().isPlaying());
    EXPECT_EQ(music->loadState, engine::AudioDataLoadState::Unloaded);
    EXPECT_EQ(shot->loadState, engine::AudioDataLoadState::Unloaded);
    EXPECT_TRUE(sound->isBGMMute());
    EXPECT_FLOAT_EQ(sound->bgmVolumeScale(), 0.5f);
}

TEST_F(SoundTest, ASecondManagerDestroysItsOwnObjectAndALostListenerIsRetaken) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<SoundManager>();
    // The frame lets the destruction of the second object take effect before it is looked up. The
    // first manager keeps the instance.
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), sound);

    // The listener is removed at once, without a frame in between. Both plays follow in the same
    // frame, so the search has to be triggered by PlaySE itself and not by an update.
    engine::Object::DestroyImmediate(ui->GetComponent<engine::AudioListener>());
    engine::GameObject::Create("Camera")->AddComponent<engine::AudioListener>();
    CallCounter<&SoundManager::RegetListener> reget([](SoundManager*) {});
    sound->PlaySE(Clip("A"));
    sound->PlaySE(Clip("B"));
    EXPECT_EQ(reget.count(), 2) << "still lost: the hook stands in for the search";
}

// --- interface cues and voice lines ---------------------------------------------------------

struct CueCase {
    const char* what;
    void (*play)(UISoundManager&);
    // The expected result with voice-over off. With it on, the check below expects a sound from
    // each case except the click and the empty name, which are silent in both states.
    bool soundsWithDubOff;
};

TEST_F(SoundTest, VoiceLinesObeyTheSwitchAndPlainCuesDoNot) {
    Clip("Line");
    cues->comeBackDubName = "Line";
    const CueCase cases[] = {
        {"PlayComeBackDub", [](UISoundManager& c) { c.PlayComeBackDub(); }, false},
        {"PlayDub", [](UISoundManager& c) { c.PlayDub("Line"); }, false},
        {"Play", [](UISoundManager& c) { c.Play("Line"); }, true},
        {"PlayDelay", [](UISoundManager& c) { c.PlayDelay("Line", 0.2f); }, true},
        {"PlayClick", [](UISoundManager& c) { c.PlayClick(); }, false},
        {"empty name", [](UISoundManager& c) { c.Play(""); }, false},
    };
    for (bool dub : {true, false}) {
        cues->SwitchDub(dub);
        for (const CueCase& c : cases) {
            const std::size_t before = Se().oneShots().size();
            c.play(*cues);
            // The 18 frames cover the 0.2 s delay of PlayDelay, which is 12 frames, and leave six
            // for loading and for the queue.
            Seconds(0.3f);
            const bool expected =
                (dub && std::string_view(c.what) != "PlayClick" && std::string_view(c.what) != "empty name") ||
                c.soundsWithDubOff;
            // The one-shot list is never emptied between cases, so each case is judged by how much
            // it adds. One entry, not at least one, is required where a sound is expected.
            EXPECT_EQ(Se().oneShots().size() - before, expected ? 1u : 0u) << c.what << " dub " << dub;
        }
    }
}

// Each named cue plays the clip of its own field at full scale; a voice line is silent while
// voice-over is off, a plain cue sounds either way.
TEST_F(SoundTest, EachCuePlaysItsOwnFieldAndOnlyVoiceLinesObeyTheSwitch) {
    // Ties a method to the field it must read. The member pointer lets the loop below write that
    // field without knowing its name.
    struct Row {
        const char* op;
        void (*play)(UISoundManager&);
        std::string UISoundManager::*field;
        bool dub;
    };
    using U = UISoundManager;
    const Row rows[] = {
        {"PlayProduceCompelete", [](U& c) { c.PlayProduceCompelete(); }, &U::produceCompeleteName, false},
        {"PlayPlanetOpen", [](U& c) { c.PlayPlanetOpen(); }, &U::planetOpenName, false},
        {"PlayDropNormalEquip", [](U& c) { c.PlayDropNormalEquip(); }, &U::dropNormalEquipName, false},
        {"PlayDropTacticalEquip", [](U& c) { c.PlayDropTacticalEquip(); }, &U::dropTacticalEquipName, false},
        {"PlayCannotSelect", [](U& c) { c.PlayCannotSelect(); }, &U::cannotSelectName, false},
        {"PlayGetBonus", [](U& c) { c.PlayGetBonus(); }, &U::getBonusName, false},
        {"PlayChangeShip", [](U& c) { c.PlayChangeShip(); }, &U::changeShipName, false},
        {"PlayBuy", [](U& c) { c.PlayBuy(); }, &U::buyName, false},
        {"PlayDrop", [](U& c) { c.PlayDrop(); }, &U::dropClipName, false},
        {"PlayItemClick", [](U& c) { c.PlayItemClick(); }, &U::itemClickName, false},
        {"PlayStarAppear", [](U& c) { c.PlayStarAppear(); }, &U::starAppearName, false},
        {"PlayBattleStartAttack", [](U& c) { c.PlayBattleStartAttack(); }, &U::fightStartAttackName, false},
        {"PlayFightPullout", [](U& c) { c.PlayFightPullout(); }, &U::fightPulloutName, false},
        {"PlayBattleCount", [](U& c) { c.PlayBattleCount(); }, &U::fightCountName, false},
        {"PlayFightYes", [](U& c) { c.PlayFightYes(); }, &U::giveFightYesName, false},
        {"PlayFightAlert", [](U& c) { c.PlayFightAlert(); }, &U::fightAlertName, false},
        {"PlayFightMove", [](U& c) { c.PlayFightMove(); }, &U::fightMoveName, false},
        {"PlayFightConfirm", [](U& c) { c.PlayFightConfirm(); }, &U::fightConfirmName, false},
        {"PlayClickOurShip", [](U& c) { c.PlayClickOurShip(); }, &U::clickOurShipName, false},
        {"PlayClickEnemyShip", [](U& c) { c.PlayClickEnemyShip(); }, &U::clickEnemyShipName, false},
        {"PlayDragToEnemyShip", [](U& c) { c.PlayDragToEnemyShip(); }, &U::dragToEnemyShipName, false},
        {"PlayRealseDrone", [](U& c) { c.PlayRealseDrone(); }, &U::releaseDroneName, false},
        {"PlayMissionChange", [](U& c) { c.PlayMissionChange(); }, &U::fightMissionChangeName, false},
        {"PlayComeBackDub", [](U& c) { c.PlayComeBackDub(); }, &U::comeBackDubName, true},
        {"PlayComeToHomeDub", [](U& c) { c.PlayComeToHomeDub(); }, &U::comeToHomeDubName, true},
        {"PlayGalaxyStarDub", [](U& c) { c.PlayGalaxyStarDub(); }, &U::galaxyStarDubName, true},
        {"PlayGalaxyGetBonusDub", [](U& c) { c.PlayGalaxyGetBonusDub(); }, &U::galaxyGetBonusDubName, true},
        {"PlayMatchPlayerDub", [](U& c) { c.PlayMatchPlayerDub(); }, &U::matchPlayerDubName, true},
        {"PlayIdConfirmDub", [](U& c) { c.PlayIdConfirmDub(); }, &U::idConfirmDubName, true},
        {"PlayShipBuildCompeleteDub", [](U& c) { c.PlayShipBuildCompeleteDub(); }, &U::shipBuildCompeleteDubName, true},
        {"PlayShipRecycleDub", [](U& c) { c.PlayShipRecycleDub(); }, &U::shipRecycleDubName, true},
        {"PlayGachaPurpleDub", [](U& c) { c.PlayGachaPurpleDub(); }, &U::gachaPurpleDubName, true},
        {"PlayGachaOrangeDub", [](U& c) { c.PlayGachaOrangeDub(); }, &U::gachaOrangeDubName, true},
        {"PlayFightEnemyInjoinDub", [](U& c) { c.PlayFightEnemyInjoinDub(); }, &U::fightEnemyInjoinDubName, true},
        {"PlayFightTestingDub", [](U& c) { c.PlayFightTestingDub(); }, &U::fightTestingDubName, true},
    };
    Clip("Mine");
    std::vector<std::string> heard;
    // The hook stands in for PlaySE, so nothing is queued and the request itself is recorded.
    // Cutting the scale's text to three characters gives "1.0" for full scale, and a different
    // scale would show in the comparison.
    CallCounter<&SoundManager::PlaySE> play(
        [&](SoundManager*, engine::AudioClip* clip, float scale, engine::GameObject*) {
            heard.push_back(std::string(clip->name()) + " x" + std::to_string(scale).substr(0, 3));
        });
    for (const Row& r : rows) {
        for (bool dub : {true, false}) {
            for (const Row& other : rows) {
                (*cues).*other.field = "";
            }
            (*cues).*r.field = "Mine"; // the only name set: another row's field plays nothing
            cues->SwitchDub(dub);
            heard.clear();
            r.play(*cues);
            // A name that isn't cached yet is played from its load callback, which arrives after
            // the engine step, so the result is read only after frames have run.
            Frames(2);
            const bool sounds = dub || !r.dub;
            EXPECT_EQ(heard, sounds ? std::vector<std::string>{"Mine x1.0"} : std::vector<std::string>{})
                << r.op << (dub ? " with voice-over on" : " with voice-over off");
        }
    }
}

// The cues without a clip stay silent even when every name holds a clip.
TEST_F(SoundTest, TheCuesWithoutAClipPlayNothing) {
    Clip("Mine");
    // These names point to a real clip, so the silence below has to come from the methods and not
    // from an empty or failing name.
    cues->produceCompeleteName = cues->cannotSelectName = cues->itemClickName = cues->buyName = "Mine";
    cues->dropClipName = cues->fightConfirmName = cues->giveFightYesName = "Mine";
    CallCounter<&SoundManager::PlaySE> play([](auto&&...) {});
    for (void (UISoundManager::*silent)() :
         {&UISoundManager::PlayClick, &UISoundManager::PlayConfirm, &UISoundManager::PlayCancel,
          &UISoundManager::PlayContinue, &UISoundManager::PlayXSymbol}) {
        (cues->*silent)();
    }
    Frames(2);
    EXPECT_EQ(play.count(), 0);
}

// Clear unloads every cached clip and empties the cache, so the next play loads again; the
// names and the voice-over switch stay. StopClip stops the effect source.
TEST_F(SoundTest, ClearingTheCueCacheAndStoppingTheEffect) {
    engine::AudioClip* mine = Clip("Mine", 5.0f);
    cues->buyName = "Mine";
    // Voice-over is turned off before Clear, so that a Clear which reset the switch would be
    // noticed. PlayBuy is a plain cue and still plays.
    cues->SwitchDub(false);
    cues->PlayBuy();
    Frames(3);
    ASSERT_EQ(cues->cachedCount(), 1u);
    {
        // The inner block ends the hook's life, so StopSE is the real one again for the rest of
        // the test.
        CallCounter<&SoundManager::StopSE> stop([](SoundManager*) {});
        cues->StopClip();
        EXPECT_EQ(stop.count(), 1);
    }
    cues->Clear();
    EXPECT_EQ(mine->loadState, engine::AudioDataLoadState::Unloaded);
    EXPECT_EQ(cues->cachedCount(), 0u);
    EXPECT_EQ(cues->buyName, "Mine");
    EXPECT_FALSE(cues->dubTurn());
    int loads = 0;
    // The loader is replaced by a counter and nothing is actually loaded. The count is read
    // without running a frame, because a play whose name isn't cached asks for the load during the
    // call.
    hook::Scoped<kLoadOriginal> count(
        [&](ResourcesManager*, const std::type_info&, AssetType, std::string_view, auto&&...) { ++loads; });
    cues->PlayBuy();
    EXPECT_EQ(loads, 1) << "a cleared cache loads again";
}

TEST_F(SoundTest, TheDelayWaitsScaledTime) {
    Clip("Line");
    cues->PlayDelay("Line", 0.5f);
    // After 24 frames the 0.5 s delay is still running. The next 12 reach 0.6 s, which leaves
    // about six frames for the load and the queue.
    Seconds(0.4f);
    EXPECT_TRUE(Se().oneShots().empty());
    Seconds(0.2f);
    EXPECT_EQ(Se().oneShots().size(), 1u);
}

TEST_F(SoundTest, AFailedLoadIsTriedAgainAndACachedClipLoadsOnce) {
    // No asset has this name yet, so the load fails. The failure must not be remembered: the cache
    // stays empty, and the same name plays once the clip exists.
    cues->Play("Late");
    Frames(1);
    EXPECT_TRUE(Se().oneShots().empty());
    EXPECT_EQ(cues->cachedCount(), 0u);
    Clip("Late");
    cues->Play("Late");
    cues->Play("Late"); // the first load caches the name: this one plays nothing
    Frames(3);
    EXPECT_EQ(Se().oneShots().size(), 1u);
    // The name is now in the cache, so this play goes straight to the effect queue and adds one
    // entry; the cache still holds a single clip.
    cues->Play("Late");
    Frames(2);
    EXPECT_EQ(Se().oneShots().size(), 2u);
    EXPECT_EQ(cues->cachedCount(), 1u);
}

TEST_F(SoundTest, TheEightBattleCuesArePreloadedInOrder) {
    cues->Clear();
    ui->SetActive(false);
    engine::GameObject* other = engine::GameObject::Create("Cues");
    std::vector<std::string> loaded;
    // The hook is installed after the fixture's own component has woken, so the list holds only
    // what the new one asks for. Since nothing is loaded, the test sees the order of the requests
    // alone.
    hook::Scoped<kLoadOriginal> record([&](ResourcesManager*, const std::type_info&, AssetType, std::string_view path,
                                           auto&&...) { loaded.emplace_back(path); });
    // The names are scene data: set before Awake on a template in the game, here by a subclass.
    struct Named : UISoundManager {
        // The constructor runs before Awake, so the names are in place when the preload reads
        // them. buyName is set too and must be absent from the list, which shows that the preload
        // takes the battle cues and not every name that is filled in.
        Named() {
            fightAlertName = "alert", fightConfirmName = "confirm", fightCountName = "count", fightMoveName = "move",
            fightPulloutName = "pullout", fightStartAttackName = "start", giveFightYesName = "yes",
            fightEnemyInjoinDubName = "enemy", buyName = "buy";
        }
    };
    // Adding the component wakes it at once, so the list is compared without running a frame.
    other->AddComponent<Named>();
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"alert", "confirm", "count", "move", "pullout", "start", "yes", "enemy"}));
    EXPECT_EQ(UISoundManager::Instance(), cues) << "a later one does not replace the instance";
}

TEST_F(SoundTest, RandomVoiceLinesAreDrawnEvenly) {
    // A fixed seed makes the draws the same on each run, so the tolerance below can't fail by
    // chance from one run to the next.
    engine::Random::InitState(7);
    const char* names[] = {"S1", "S2", "S3", "S4", "S5", "S6"};
    std::string* fields[] = {&cues->fightSelectedDubName_1, &cues->fightSelectedDubName_2,
                             &cues->fightSelectedDubName_3, &cues->fightSelectedDubName_4,
                             &cues->fightSelectedDubName_5, &cues->fightSelectedDubName_6};
    for (int i = 0; i < 6; ++i) {
        Clip(names[i]);
        *fields[i] = names[i];
        // Caching matters here: the 6000 draws run without a single frame, so a clip that still
        // had to load would never reach PlaySE. The hook is installed after these first plays,
        // which keeps them out of the count.
        cues->Play(names[i]); // cached before the count
    }
    Frames(3);
    std::map<std::string, int> heard;
    CallCounter<&SoundManager::PlaySE> play([&](SoundManager*, engine::AudioClip* clip, float, engine::GameObject*) {
        ++heard[std::string(clip->name())];
    });
    for (int i = 0; i < 6000; ++i) {
        cues->PlayFightSelectedDub();
    }
    // Six names mean each line was drawn at least once and nothing else was played. An even draw
    // gives 6000 / 6 = 1000 each, with a standard deviation of about 29, so 120 leaves room for
    // chance but not for a skewed choice.
    ASSERT_EQ(heard.size(), 6u);
    for (const auto& [name, n] : heard) {
        EXPECT_NEAR(n, 1000, 120) << name;
    }
    cues->SwitchDub(false);
    cues->PlayFightRunningDub();
    EXPECT_EQ(play.count(), 6000);
}

// The running voice line draws each of its three lines about equally often; both random voice
// lines are silent while voice-over is off.
TEST_F(SoundTest, TheRunningLineIsDrawnEvenlyAndBothRandomLinesAreVoiceLines) {
    engine::Random::InitState(11);
    const char* names[] = {"R1", "R2", "R3"};
    std::string* fields[] = {&cues->fightRuningDubName_1, &cues->fightRuningDubName_2, &cues->fightRuningDubName_3};
    for (int i = 0; i < 3; ++i) {
        Clip(names[i]);
        *fields[i] = names[i];
        cues->Play(names[i]); // cached before the count
    }
    Clip("S");
    // All six lines share one cached clip, so whichever is drawn could sound. The silence checked
    // at the end therefore has to come from the voice-over switch.
    cues->fightSelectedDubName_1 = cues->fightSelectedDubName_2 = cues->fightSelectedDubName_3 = "S";
    cues->fightSelectedDubName_4 = cues->fightSelectedDubName_5 = cues->fightSelectedDubName_6 = "S";
    cues->Play("S");
    Frames(3);
    std::map<std::string, int> heard;
    CallCounter<&SoundManager::PlaySE> play([&](SoundManager*, engine::AudioClip* clip, float, engine::GameObject*) {
        ++heard[std::string(clip->name())];
    });
    for (int i = 0; i < 3000; ++i) {
        cues->PlayFightRunningDub();
    }
    ASSERT_EQ(heard.size(), 3u);
    for (const auto& [name, n] : heard) {
        // Three lines over 3000 draws again give 1000 each. The deviation is about 26 here, so the
        // same tolerance fits.
        EXPECT_NEAR(n, 1000, 120) << name;
    }
    cues->SwitchDub(false);
    cues->PlayFightRunningDub();
    cues->PlayFightSelectedDub();
    EXPECT_EQ(play.count(), 3000) << "voice-over off: both are silent";
}

TEST_F(SoundTest, AudioSoundPlayGivesItsSourceTheMusicVolumeAfterAMoment) {
    Manager::SettingManager::instance().soundVolume = 0.3f;
    engine::GameObject* bg = engine::GameObject::Create("GameBg");
    auto* source = bg->AddComponent<engine::AudioSource>();
    auto* player = bg->AddComponent<AudioSoundPlay>();
    player->sourcePlay = source;
    // After 15 frames the source still has its initial volume of 1, and after 21 it has the
    // setting's 0.3. The component therefore applies the setting after a delay of between 0.25 s
    // and 0.35 s.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    // The setting lives in a singleton, so the 0.3 from above would carry over into later tests.
    // The checks before this line are EXPECTs, which don't leave the function, so it is reached
    // even when one fails.
    Manager::SettingManager::instance().soundVolume = 0.5f;
}

// --- the battle's seams -------------------------------------------------------------------------

TEST_F(SoundTest, TheBattleSoundsThroughTheManager) {
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    // The sounder sits on a child and not on the effect object that is passed in, so PlaySoundOf
    // has to search the children as well.
    engine::GameObject* child = engine::GameObject::Create("Muzzle", effect->transform());
    auto* sounder = child->AddComponent<SkillSounder>();
    sounder->source = child->AddComponent<engine::AudioSource>();
    engine::AudioClip* boom = Clip("Boom");
    sounder->audioClips = {boom};
    std::vector<std::string> immediate;
    CallCounter<&SoundManager::PlaySEImmediate> play(
        [&](SoundManager*, engine::AudioClip* clip, engine::AudioSource* source, float scale) {
            immediate.push_back(std::string(clip->name()) + " on " + source->gameObject()->name() + " x" +
                                std::to_string(scale).substr(0, 3));
        });
    BattleHost::PlaySoundOf(effect);
    // A list holding a null clip, an empty list and a null object must each pass without a play.
    // Only the first call, with a real clip, leaves an entry.
    sounder->audioClips = {nullptr};
    BattleHost::PlaySoundOf(effect);
    sounder->audioClips.clear();
    BattleHost::PlaySoundOf(effect);
    BattleHost::PlaySoundOf(nullptr);
    EXPECT_EQ(immediate, std::vector<std::string>{"Boom on Muzzle x1.0"});

    // The cues the battle and its screen play through the seam, each its own clip.
    struct Cue {
        std::string UISoundManager::*name;
        std::function<void()> BattleHost::*seam;
    };
    // Counts the plays expected so far. The one-shot list keeps growing across both cues, so each
    // round must add exactly one entry.
    std::size_t played = 0;
    for (const Cue& c : {Cue{&UISoundManager::fightStartAttackName, &BattleHost::PlayBattleStartAttack},
                         Cue{&UISoundManager::releaseDroneName, &BattleHost::PlayRealseDrone}}) {
        // Both names are cleared before one is set, so a seam wired to the wrong cue would find an
        // empty name and add nothing.
        cues->fightStartAttackName = cues->releaseDroneName = "";
        (*cues).*c.name = "Boom";
        (BattleHost::Instance().*c.seam)();
        Frames(3);
        EXPECT_EQ(Se().oneShots().size(), ++played);
    }
}

// Every cue the battle and its screen play reaches its own clip of the interface sounds.
TEST_F(SoundTest, EveryBattleCueReachesItsOwnClip) {
    using U = UISoundManager;
    for (std::string U::*field :
         {&U::fightStartAttackName, &U::fightTestingDubName, &U::releaseDroneName, &U::fightEnemyInjoinDubName,
          &U::fightPulloutName, &U::giveFightYesName, &U::fightMissionChangeName, &U::fightCountName,
          &U::clickOurShipName, &U::clickEnemyShipName, &U::dragToEnemyShipName, &U::fightConfirmName,
          &U::fightAlertName}) {
        (*cues).*field = "unused";
    }
    // The running voice line draws one of three names at random, so all three need a name without
    // a clip. A cue that reaches the wrong field then asks for "unused", which can't be loaded,
    // and nothing is heard.
    cues->fightRuningDubName_1 = cues->fightRuningDubName_2 = cues->fightRuningDubName_3 = "unused";
    std::vector<std::string> heard;
    CallCounter<&SoundManager::PlaySE> play(
        [&](SoundManager*, engine::AudioClip* clip, float, engine::GameObject*) { heard.emplace_back(clip->name()); });
    struct Case {
        const char* what;
        std::string U::*field; // named "Mine" for the case; null: the name comes with the call
        std::function<void()> call;
    };
    // The lambdas in the table capture this reference and read the seams when the case runs, not
    // when the table is built.
    BattleHost& host = BattleHost::Instance();
    const Case cases[] = {
        {"start of playing", &U::fightStartAttackName, [&] { BattleHost::Play(host.PlayBattleStartAttack); }},
        {"testing voice line", &U::fightTestingDubName, [&] { BattleHost::Play(host.PlayFightTestingDub); }},
        {"released drone", &U::releaseDroneName, [&] { BattleHost::Play(host.PlayRealseDrone); }},
        {"enemy wave", &U::fightEnemyInjoinDubName, [&] { BattleHost::Play(host.PlayFightEnemyInjoinDub); }},
        {"exit button", &U::fightPulloutName, [&] { BattleHost::Play(host.PlayFightPullout); }},
        {"exit confirmation", &U::giveFightYesName, [&] { BattleHost::Play(host.PlayFightYes); }},
        {"mission change", &U::fightMissionChangeName, [&] { BattleHost::Play(host.PlayMissionChange); }},
        {"countdown", &U::fightCountName, [&] { BattleHost::Play(host.PlayBattleCount); }},
        {"running voice line", &U::fightRuningDubName_2, [&] { BattleHost::Play(host.PlayFightRunningDub); }},
        {"own ship touched", &U::clickOurShipName, [] { BattleHost::PlayTouch(TouchSound::ClickOwn); }},
        {"enemy ship touched", &U::clickEnemyShipName, [] { BattleHost::PlayTouch(TouchSound::ClickEnemy); }},
        {"dragged to an enemy", &U::dragToEnemyShipName, [] { BattleHost::PlayTouch(TouchSound::DragToEnemy); }},
        {"order confirmed", &U::fightConfirmName, [] { BattleHost::PlayTouch(TouchSound::Confirm); }},
        {"order refused", &U::fightAlertName, [] { BattleHost::PlayTouch(TouchSound::Alert); }},
        {"sound by name", nullptr,
         [&] {
             // Calling an empty std::function throws, so the seam is checked first. ASSERT returns
             // only from this lambda; the case then goes on and fails again on the missing sound.
             ASSERT_TRUE(host.PlayInterfaceSound);
             host.PlayInterfaceSound("ui0112_Cannot_Select");
         }},
    };
    Clip("Mine");
    Clip("ui0112_Cannot_Select");
    for (const Case& c : cases) {
        if (c.field != nullptr) {
            (*cues).*c.field = "Mine";
        }
        // The draw may pick any of the three names, so the other two are set as well. With only
        // the second one set, the case would pass or fail by chance.
        if (c.field == &U::fightRuningDubName_2) {
            cues->fightRuningDubName_1 = cues->fightRuningDubName_3 = "Mine";
        }
        heard.clear();
        c.call();
        Frames(2);
        // Exactly one sound is required, so a cue that plays twice fails just like one that is
        // silent. The field is set back to "unused" afterwards so that it can't answer for a later
        // case.
        EXPECT_EQ(heard, std::vector<std::string>{c.field != nullptr ? "Mine" : "ui0112_Cannot_Select"}) << c.what;
        if (c.field != nullptr) {
            (*cues).*c.field = "unused";
        }
    }
}

} // namespace
} // namespace vor::test
