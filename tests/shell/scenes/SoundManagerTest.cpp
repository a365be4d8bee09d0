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

constexpr float kFrame = 1.0f / 60.0f;
constexpr auto kLoadOriginal = static_cast<void (ResourcesManager::*)(
    const std::type_info&, AssetType, std::string_view, LoadCB, lua::Function, eResourceType, bool, LoadParams)>(
    &ResourcesManager::LoadOriginal);

class SoundTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetResources();
        BattleHost::Reset();
        ui = engine::GameObject::Create("UI");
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
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(dt);
            ResourcesManager::Instance().LoadedCB();
        }
    }
    // Runs frames for that much frame time.
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    static engine::AudioClip* Clip(std::string_view name, float length = 30.0f) {
        auto clip = std::make_unique<engine::AudioClip>(name, length);
        engine::AudioClip* raw = clip.get();
        engine::Resources::AddAsset("Sound/UI/" + std::string(name), std::move(clip));
        return raw;
    }
    const engine::AudioSource& Bgm() const { return *sound->bgmSource(); }
    const engine::AudioSource& Se() const { return *sound->seSource(); }
    std::string Playing() const { return Bgm().clip ? std::string(Bgm().clip->name()) : ""; }

    engine::GameObject* ui = nullptr;
    SoundManager* sound = nullptr;
    UISoundManager* cues = nullptr;
};

// --- music ----------------------------------------------------------------------------------

TEST_F(SoundTest, AChangeFadesOutThenInAndTheSameClipIsRefusedUnlessForced) {
    engine::AudioClip* a = Clip("A");
    ASSERT_TRUE(sound->PlayBGM(a, 6.0f, nullptr, true, false));
    Seconds(1.0f / 6.0f);
    EXPECT_EQ(Playing(), "A") << "the fade-out of silence lasts 1/6 s";
    EXPECT_TRUE(Bgm().isPlaying());
    EXPECT_TRUE(Bgm().loop) << "iOneShot is the loop flag";
    EXPECT_FLOAT_EQ(Bgm().volume, 0.0f);
    Seconds(0.5f / 6.0f);
    EXPECT_NEAR(Bgm().volume, 0.5f, 0.07f) << "half-way up";
    Seconds(0.5f / 6.0f + kFrame);
    EXPECT_FLOAT_EQ(Bgm().volume, 1.0f);
    EXPECT_EQ(sound->getBGMClip(), a);

    EXPECT_FALSE(sound->PlayBGM(a, 6.0f, nullptr, true, false));
    Frames(30);
    EXPECT_EQ(Bgm().starts(), 1);
    EXPECT_FLOAT_EQ(Bgm().volume, 1.0f);

    int finished = 0;
    EXPECT_TRUE(sound->PlayBGM(a, 6.0f, [&] { ++finished; }, true, true));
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
    sound->PlayBGM(Clip("B"), 2.0f, [&] { ++bDone; }, true, false);
    Frames(10);
    const float mid = Bgm().volume;
    ASSERT_GT(mid, 0.0f);
    EXPECT_FALSE(sound->PlayBGM(sound->waitingClip(), 2.0f, nullptr, true, false)) << "B waits";
    sound->PlayBGM(Clip("C"), 2.0f, nullptr, true, false);
    Frames(1);
    EXPECT_NEAR(Bgm().volume, mid * (1.0f - 2.0f * kFrame), 1e-4f) << "restarted from the current volume";
    std::vector<std::string> heard;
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
    CallCounter<&ResourceMgr::DestroyObject> release(
        [&](ResourceMgr*, engine::Object* obj, bool unload) { released.push_back(std::string(obj->name()) + (unload ? "+" : "")); });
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
    Frames(3);
    const float held = Bgm().volume;
    engine::Time::SetTimeScale(0.0f);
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
    sound->SetisBreakOff(true);
    int done = 0;
    EXPECT_TRUE(sound->PlayBGM(login, 6.0f, [&] { ++done; }, true, false));
    Frames(30);
    EXPECT_EQ(Playing(), "A") << "the old music plays on";
    EXPECT_FLOAT_EQ(Bgm().volume, 0.0f);
    EXPECT_EQ(done, 0);
    sound->SetisBreakOff(false);
    EXPECT_EQ(sound->waitingClip(), nullptr);
    EXPECT_TRUE(sound->PlayBGM(login, 6.0f, nullptr, true, false));
    Frames(30);
    EXPECT_EQ(Playing(), "Login");
    EXPECT_FLOAT_EQ(Bgm().volume, 1.0f);
}

TEST_F(SoundTest, VolumesAreTheBaseTimesTheScaleAndPitchesAreClamped) {
    sound->SetBGMVolumeScale(0.5f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.5f);
    sound->SetBGMVolume(0.4f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.2f);
    sound->SetBGMVolume(7.0f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.5f) << "the base is clamped to 1";
    sound->SetSEVolumeScale(0.25f);
    sound->SetSEVolume(-1.0f);
    EXPECT_FLOAT_EQ(sound->GetSEVolume(), 0.0f);
    sound->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(sound->GetSEVolume(), 0.2f);
    EXPECT_FLOAT_EQ(sound->GetBGMVolume(), 0.4f);

    for (auto [asked, got] : {std::pair{5.0f, 3.0f}, {-7.0f, -3.0f}, {1.5f, 1.5f}}) {
        sound->SetPitch(asked);
        EXPECT_FLOAT_EQ(Bgm().pitch, got) << asked;
        EXPECT_FLOAT_EQ(sound->GetSEPitch(), got) << asked;
    }
}

TEST_F(SoundTest, MuteSwitchesFollowTheirFlags) {
    sound->SetBGMMute(true);
    sound->SwitchSEMute();
    EXPECT_TRUE(sound->isBGMMute());
    EXPECT_TRUE(sound->isSEMute());
    sound->SwitchBGMMute();
    EXPECT_FALSE(sound->isBGMMute());
    engine::AudioClip* a = Clip("A");
    sound->PlaySE(a);
    Frames(1);
    EXPECT_TRUE(Se().mute) << "the queued play applies the effect flag";
}

// --- effects --------------------------------------------------------------------------------

TEST_F(SoundTest, QueuedEffectsStartOnePerFrame) {
    engine::AudioClip* a = Clip("A");
    for (int i = 0; i < 3; ++i) {
        sound->PlaySE(a, 0.5f);
    }
    sound->PlaySE(nullptr);
    EXPECT_EQ(sound->queuedCount(), 3u);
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
    EXPECT_FLOAT_EQ(Se().volume * Se().oneShots()[0].volumeScale, 0.0f);
    auto* own = engine::GameObject::Create("Gun")->AddComponent<engine::AudioSource>();
    sound->PlaySEImmediate(a, own, 1.0f);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_FLOAT_EQ(own->volume, 0.0f);
}

TEST_F(SoundTest, ImmediateEffectsScaleTheSourcesOwnBase) {
    sound->SetSEVolume(0.5f);
    sound->SetSEPitch(2.0f);
    auto* own = engine::GameObject::Create("Gun")->AddComponent<engine::AudioSource>();
    own->volume = 0.8f;
    own->pitch = 0.5f;
    engine::AudioClip* a = Clip("A", 1.0f);
    sound->PlaySEImmediate(a, own, 0.5f);
    EXPECT_FLOAT_EQ(own->volume, 0.2f);
    EXPECT_FLOAT_EQ(own->pitch, 1.0f);
    EXPECT_EQ(own->clip.get(), a);
    Seconds(1.1f);
    EXPECT_FALSE(own->isPlaying()) << "a clip ends after its length";

    sound->PlaySEImmediate(nullptr, own, 1.0f);
    sound->PlaySEImmediate(a, nullptr, 1.0f);
    sound->SetisBreakOff(true);
    sound->PlaySEImmediate(a, own, 1.0f);
    EXPECT_EQ(own->starts(), 1);
}

TEST_F(SoundTest, BreakOffQueuesNothingAndKeepsWhatIsQueued) {
    engine::AudioClip* a = Clip("A");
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
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), sound);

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
            Seconds(0.3f);
            const bool expected = (dub && std::string_view(c.what) != "PlayClick" &&
                                   std::string_view(c.what) != "empty name") ||
                                  c.soundsWithDubOff;
            EXPECT_EQ(Se().oneShots().size() - before, expected ? 1u : 0u) << c.what << " dub " << dub;
        }
    }
}

TEST_F(SoundTest, TheDelayWaitsScaledTime) {
    Clip("Line");
    cues->PlayDelay("Line", 0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(Se().oneShots().empty());
    Seconds(0.2f);
    EXPECT_EQ(Se().oneShots().size(), 1u);
}

TEST_F(SoundTest, AFailedLoadIsTriedAgainAndACachedClipLoadsOnce) {
    cues->Play("Late");
    Frames(1);
    EXPECT_TRUE(Se().oneShots().empty());
    EXPECT_EQ(cues->cachedCount(), 0u);
    Clip("Late");
    cues->Play("Late");
    cues->Play("Late"); // the first load caches the name: this one plays nothing
    Frames(3);
    EXPECT_EQ(Se().oneShots().size(), 1u);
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
    hook::Scoped<kLoadOriginal> record([&](ResourcesManager*, const std::type_info&, AssetType, std::string_view path, auto&&...) {
            loaded.emplace_back(path);
        });
    // The names are scene data: set before Awake on a template in the game, here by a subclass.
    struct Named : UISoundManager {
        Named() {
            fightAlertName = "alert", fightConfirmName = "confirm", fightCountName = "count",
            fightMoveName = "move", fightPulloutName = "pullout", fightStartAttackName = "start",
            giveFightYesName = "yes", fightEnemyInjoinDubName = "enemy", buyName = "buy";
        }
    };
    other->AddComponent<Named>();
    EXPECT_EQ(loaded, (std::vector<std::string>{"alert", "confirm", "count", "move", "pullout", "start", "yes",
                                                "enemy"}));
    EXPECT_EQ(UISoundManager::Instance(), cues) << "a later one does not replace the instance";
}

TEST_F(SoundTest, RandomVoiceLinesAreDrawnEvenly) {
    engine::Random::InitState(7);
    const char* names[] = {"S1", "S2", "S3", "S4", "S5", "S6"};
    std::string* fields[] = {&cues->fightSelectedDubName_1, &cues->fightSelectedDubName_2,
                             &cues->fightSelectedDubName_3, &cues->fightSelectedDubName_4,
                             &cues->fightSelectedDubName_5, &cues->fightSelectedDubName_6};
    for (int i = 0; i < 6; ++i) {
        Clip(names[i]);
        *fields[i] = names[i];
        cues->Play(names[i]); // cached before the count
    }
    Frames(3);
    std::map<std::string, int> heard;
    CallCounter<&SoundManager::PlaySE> play(
        [&](SoundManager*, engine::AudioClip* clip, float, engine::GameObject*) { ++heard[std::string(clip->name())]; });
    for (int i = 0; i < 6000; ++i) {
        cues->PlayFightSelectedDub();
    }
    ASSERT_EQ(heard.size(), 6u);
    for (const auto& [name, n] : heard) {
        EXPECT_NEAR(n, 1000, 120) << name;
    }
    cues->SwitchDub(false);
    cues->PlayFightRunningDub();
    EXPECT_EQ(play.count(), 6000);
}

TEST_F(SoundTest, AudioSoundPlayGivesItsSourceTheMusicVolumeAfterAMoment) {
    Manager::SettingManager::instance().soundVolume = 0.3f;
    engine::GameObject* bg = engine::GameObject::Create("GameBg");
    auto* source = bg->AddComponent<engine::AudioSource>();
    auto* player = bg->AddComponent<AudioSoundPlay>();
    player->sourcePlay = source;
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    Manager::SettingManager::instance().soundVolume = 0.5f;
}

// --- the battle's seams -------------------------------------------------------------------------

TEST_F(SoundTest, TheBattleSoundsThroughTheManager) {
    engine::GameObject* effect = engine::GameObject::Create("Effect");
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
    std::size_t played = 0;
    for (const Cue& c : {Cue{&UISoundManager::fightStartAttackName, &BattleHost::PlayBattleStartAttack},
                         Cue{&UISoundManager::releaseDroneName, &BattleHost::PlayRealseDrone}}) {
        cues->fightStartAttackName = cues->releaseDroneName = "";
        (*cues).*c.name = "Boom";
        (BattleHost::Instance().*c.seam)();
        Frames(3);
        EXPECT_EQ(Se().oneShots().size(), ++played);
    }
}

} // namespace
} // namespace vor::test
