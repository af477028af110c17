#pragma once
// The implement behaviour of a ground vehicle in a cultivation level. It sits on the vehicle (its
// object or a child) and carries the level's field work through the zones the vehicle drives
// into: the attach zone at the implement in the yard, the field's entry and exit gates, the field
// pieces, the field marker, the detach zone and the finish. The level controller owns the
// buttons, the progress bar, the panels and the sounds; this behaviour only drives them.
//
// Scene start and the zones: combinerScript.cpp; attach, field progress, completion and detach:
// combinerScriptWork.cpp.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "game/fieldwork/TutorialLink.h"
#include "game/play/SharedFlags.h"

#include <vector>

namespace furrow {
class BoxCollider;
class TrailRenderer;
} // namespace furrow

namespace furrowdale {

class GameLogic;
class LookAtGuide;
class RoataionScript;

class combinerScript : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;
    using Object = furrow::Object;

    // The scene's tutorial controller, looked up when the scene starts; absent in most scenes.
    TutorialLink tutorialCode;
    Ref<LookAtGuide> ArrowguideScript;
    // The box colliders on the vehicle's root object, gathered when the scene starts; the last is
    // the implement's contact box, enabled only while the implement is mounted.
    std::vector<Ref<furrow::BoxCollider>> AllBox;
    float startRotationOfMachine = 0;
    bool IsMachineAttached = false;
    // Pitch of the implement pivot while it works inside the field (lowered).
    float ValueOfXRotation = 0;
    Ref<Object> HalObj;
    Ref<Object> fadeInFadeOut;
    bool onceTimeDeattach = false;
    bool onceTimeAttachTut = false;
    bool onceTimeDEAttachTut = false;
    Ref<Object> RotationOfmachine;
    int counterOfProgress = 0;
    float PercentageProgress = 0;
    Ref<GameLogic> gamemangager;
    Ref<RoataionScript> rs;
    bool InAttachTriggerStayBool = false;
    bool InDEAttachTriggerStayBool = false;
    Ref<Object> TempCultivatorColider;
    std::vector<Ref<Object>> Sphere;
    Ref<furrow::TrailRenderer> lINEENAblw;
    Ref<furrow::BoxCollider> BxOfEnter;

    // onceTime and eventbool, shared by every combinerScript of the run.
    static combinerScriptFlags& flags(furrow::World& world);

    void DelayOFArrowOn();
    void AttachCultivatorFunInCombiner();
    void DettahCultivatorFinInCombiner();
    void FieldWorkDone();
    void AttachSpecificObj();
    void DeAttachSpecificObj();
    void rotate();

    // Pitch of the raised implement, and how long raising and lowering take.
    static constexpr float kRaisedPitch = 355.0f;
    static constexpr float kPivotTurnSeconds = 0.5f;

  protected:
    void start() override;
    void onTriggerEnter(furrow::Collider& other) override;
    void onTriggerStay(furrow::Collider& other) override;
    void onTriggerExit(furrow::Collider& other) override;

  private:
    void countFieldPiece(Object& piece);
    void passEntryGate(Object& gate);
    void passExitGate(Object& gate);
    void setArrowShown(bool shown) const;
    void setPivot(float pitch) const;
    void turnPivot(float pitch) const;
    void setWorkEffects(bool working) const;
    void setAttachButton(bool shown) const;
    void setDetachButton(bool shown) const;
    void setStatus(std::size_t message) const;
    void restartScreenFade() const;
    void playOnce(const furrow::ClipName& clip) const;
    void setContactBox(bool enabled) const;
    void tutorialResumes() const;

    bool isrotate = false;
};

} // namespace furrowdale
