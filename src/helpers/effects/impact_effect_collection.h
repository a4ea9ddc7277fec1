#pragma once
/// Effects a projectile makes where it strikes a surface. ImpactEffectHelper plays its
/// sound and particles and removes itself once both are done; ImpactEffectCollection,
/// a child of a projectile template, picks the effect for a surface.

#include <string>
#include <vector>

#include "core/projectiles/i_impact_effect_helper.h"
#include "core/projectiles/impact_material_id.h"
#include "stage/world/schema.h"

namespace varnholt::kestrane::core::stage_helpers {

class ImpactEffectHelper : public stage::Component, public IImpactEffectHelper {
public:
    static void Describe(stage::Schema<ImpactEffectHelper>& schema);
    ImpactMaterialId GetImpactMaterialId() const { return impactMaterialId_; }
    void SetImpactMaterialId(ImpactMaterialId id) { impactMaterialId_ = id; }
    /// The name of the particle template played at the impact; empty for none.
    const std::string& ParticleTemplate() const { return impactParticleSystemTemplate_; }

    void Start() override;
    void Update() override;

private:
    bool ImpactAudioComplete() const;
    bool ImpactParticleSystemComplete() const;

    ImpactMaterialId impactMaterialId_ = ImpactMaterialId::Unknown;
    std::string impactParticleSystemTemplate_;
    base::Ref<stage::Object> impactParticleSystem_;
};

class ImpactEffectCollection : public stage::Component {
public:
    static void Describe(stage::Schema<ImpactEffectCollection>& schema);
    /// The first template for that surface, in order; empty when none is.
    base::Ref<ImpactEffectHelper> FindImpactEffectTemplate(ImpactMaterialId id) const;

    std::vector<base::Ref<ImpactEffectHelper>> impactEffectTemplates;
};

}  // namespace varnholt::kestrane::core::stage_helpers
