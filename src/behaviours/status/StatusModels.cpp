// The asset form of the status models: one field table each. Damage types are numbers (NORMAL 0
// to COLD 4), effect templates addresses, loadouts references by address; the `info` records are
// nested objects (StatusRecordFields), kept whether or not the behaviour reads them.
#include "src/behaviours/ModelFields.h"
#include "src/behaviours/status/StatusBehaviours.h"
#include "src/behaviours/status/StatusRecordFields.h"

namespace Quorbit {

namespace {
using json = nlohmann::json;
using StatusRecordFields::DAMAGE_TYPES;

// The `info` member of a record kind that needs nothing from the load.
template <class M>
ModelFields<M>& Info(ModelFields<M>& f) {
  // Works for a model whose info type has Read and Write overloads without a context. It returns
  // the builder, so a caller can add further fields or register.
  return f.Custom([](M& m, const json& j) { StatusRecordFields::Read(j, "info", m.info); },
                  [](const M& m, json& j) { StatusRecordFields::Write(j, "info", m.info); });
}

template <class M>
ModelFields<M>& DotInfoMember(ModelFields<M>& f) {
  // This record holds an effect template, which the asset names by address, so reading needs the
  // load context. The address is kept in the model beside the record, and writing uses that
  // address, which is why the write context goes unused.
  return f.CustomWithContext(
      [](M& m, const json& j, ModelReadContext& ctx) {
        StatusRecordFields::Read(j, "info", m.info, m.infoPopEffectPrefabAddress, ctx);
      },
      [](const M& m, json& j, ModelWriteContext&) {
        StatusRecordFields::Write(j, "info", m.info, m.infoPopEffectPrefabAddress);
      });
}

// The seven fields every damage-over-time model has, in their order.
template <class M>
ModelFields<M>& DotFields(ModelFields<M>& f) {
  // Adds to the builder it is given and does not register, so callers can put fields before or
  // after these seven. The model must use these exact member names. Template ties the effect to
  // the address it is loaded from.
  return f.Int("dotDuration", &M::dotDuration)
      .String("dotFrom", &M::dotFrom)
      .Int("dotDamage", &M::dotDamage)
      .Int("dotExtraCeramicDamage", &M::dotExtraCeramicDamage)
      .Enum("dotDamageType", &M::dotDamageType, DAMAGE_TYPES)
      .Template("dotPopEffectPrefab", &M::dotPopEffectPrefab, &M::dotPopEffectPrefabAddress)
      .Bool("dotStopRegrow", &M::dotStopRegrow);
}

template <class M>
void RegisterStunArea(const char* name) {
  // The fields are inherited from StunAreaFields, so &M::damageType is a pointer to a member of
  // that base. Naming DamageType outright leaves nothing to deduce from it, and the template
  // keyword is needed because the builder's type depends on the model class.
  ModelFields<M> f(name);
  f.Float("radius", &M::radius)
      .template Enum<DamageType>("damageType", &M::damageType, DAMAGE_TYPES)
      .Int("stunDuration", &M::stunDuration);
  // Info takes a non-const reference, which a temporary cannot bind to; that is why builders that
  // get an info record are named variables here.
  Info(f).Register();
}

template <class M>
void RegisterRTDArea(const char* name) {
  // The builder is a temporary that lives until the end of this statement, so Register has to
  // close the same chain. These models have no info record.
  ModelFields<M>(name)
      .String("from", &M::from)
      .Int("damage", &M::damage)
      .Float("radius", &M::radius)
      .Bool("stopRegrow", &M::stopRegrow)
      .Int("extraCeramicDamage", &M::extraCeramicDamage)
      .template Enum<DamageType>("damageType", &M::damageType, DAMAGE_TYPES)
      .Template("popEffectPrefab", &M::popEffectPrefab, &M::popEffectPrefabAddress)
      .Float("tickDuration", &M::tickDuration)
      .Int("tickAmount", &M::tickAmount)
      .Register();
}

// The seven fields of both emitter models, info last.
template <class M>
ModelFields<M>& SpawnFields(ModelFields<M>& f) {
  // Both the loadout and the info record of an emitter depend on the load. Unlike the
  // damage-over-time info, this one also needs the context when it is written.
  return f.Int("numberOfProjectiles", &M::numberOfProjectiles)
      .Int("roundDuration", &M::roundDuration)
      .Float("angle", &M::angle)
      .Float("angleOffset", &M::angleOffset)
      .template Enum<DamageType>("damageType", &M::damageType, DAMAGE_TYPES)
      .Projectile("projectileLoadout", &M::projectileLoadout)
      .CustomWithContext(
          [](M& m, const json& j, ModelReadContext& ctx) { StatusRecordFields::Read(j, "info", m.info, ctx); },
          [](const M& m, json& j, ModelWriteContext& ctx) { StatusRecordFields::Write(j, "info", m.info, ctx); });
}

void RegisterHoldModels() {
  using F1 = FreezePombleOnHitModel;
  ModelFields<F1> f1("FreezePombleOnHitModel");
  // The strings are the keys of the asset form and do not depend on the C++ names: a member can be
  // renamed freely, but a changed key no longer matches existing assets.
  f1.Enum("damageType", &F1::damageType, DAMAGE_TYPES)
      .Int("freezeDuration", &F1::freezeDuration)
      .Bool("isV2", &F1::isV2);
  // Info comes before the last flag because the table follows the order in which the model class
  // declares its members.
  Info(f1).Bool("ignoreFrozenRederer", &F1::ignoreFrozenRederer).Register();
  using F2 = FreezeAoeOnHitModel;
  ModelFields<F2> f2("FreezeAoeOnHitModel");
  f2.Float("radius", &F2::radius)
      .Enum("damageType", &F2::damageType, DAMAGE_TYPES)
      .Int("freezeDuration", &F2::freezeDuration)
      .Bool("isV2", &F2::isV2);
  Info(f2).Register();
  using F3 = FreezeAoeOnSpawnModel;
  ModelFields<F3> f3("FreezeAoeOnSpawnModel");
  f3.Float("radius", &F3::radius)
      .Enum("damageType", &F3::damageType, DAMAGE_TYPES)
      .Int("freezeDuration", &F3::freezeDuration)
      .Bool("isV2", &F3::isV2);
  Info(f3).Register();
  using F4 = FreezeSpreadOnHitModel;
  // This model has no info record, so one chain on a temporary is enough.
  ModelFields<F4>("FreezeSpreadOnHitModel")
      .Enum("damageType", &F4::damageType, DAMAGE_TYPES)
      .Int("spreadDistance", &F4::spreadDistance)
      .Float("spreadDelay", &F4::spreadDelay)
      .Register();

  using G1 = GluePombleOnHitModel;
  ModelFields<G1> g1("GluePombleOnHitModel");
  // Here the ignore flag precedes info, the reverse of the freeze model, again as the class
  // declares them.
  g1.Enum("damageType", &G1::damageType, DAMAGE_TYPES)
      .Int("glueDuration", &G1::glueDuration)
      .Bool("isV2", &G1::isV2)
      .Bool("ignoreGluedRederer", &G1::ignoreGluedRederer);
  Info(g1).Register();
  using G2 = GlueAoeOnHitModel;
  ModelFields<G2> g2("GlueAoeOnHitModel");
  g2.Enum("damageType", &G2::damageType, DAMAGE_TYPES).Int("glueDuration", &G2::glueDuration).Bool("isV2", &G2::isV2);
  // The radius closes this table, while the freeze area tables open with it.
  Info(g2).Float("radius", &G2::radius).Register();

  using S1 = StunOnHitModel;
  ModelFields<S1> s1("StunOnHitModel");
  s1.Enum("damageType", &S1::damageType, DAMAGE_TYPES).Int("stunDuration", &S1::stunDuration);
  Info(s1).Register();
  // The three area stuns have identical tables and differ only in class and registered name. A
  // field added to StunAreaFields needs one new entry, in RegisterStunArea.
  RegisterStunArea<StunAoeOnHitModel>("StunAoeOnHitModel");
  RegisterStunArea<StunAoeOnSpawnModel>("StunAoeOnSpawnModel");
  RegisterStunArea<StunAoeOnExpireModel>("StunAoeOnExpireModel");
  using K = KnockdownRedererOnSpawnModel;
  ModelFields<K> k("KnockdownRedererOnSpawnModel");
  // A knockdown has no radius and no damage type, so it cannot use RegisterStunArea.
  k.Float("triggerDistance", &K::triggerDistance)
      .Float("knockbackDistance", &K::knockbackDistance)
      .Int("stunDuration", &K::stunDuration);
  Info(k).Register();
}

void RegisterDamageStatusModels() {
  ModelFields<DotPombleOnHitModel> d1("DotPombleOnHitModel");
  // The single-target model has neither info nor radius, so the shared fields are its whole table.
  DotFields(d1).Register();
  using D2 = DotAoeOnHitModel;
  ModelFields<D2> d2("DotAoeOnHitModel");
  // The returned reference can be ignored, because the fields were added to d2 itself and the next
  // statement carries on with it.
  DotFields(d2);
  DotInfoMember(d2).Float("radius", &D2::radius).Register();
  using D3 = DotAoeOnSpawnModel;
  ModelFields<D3> d3("DotAoeOnSpawnModel");
  // This is the type immunity is tested with on firing. It is a separate key from dotDamageType,
  // which DotFields adds next and which goes into the record.
  d3.Enum("damageType", &D3::damageType, DAMAGE_TYPES);
  DotFields(d3);
  DotInfoMember(d3).Float("radius", &D3::radius).Register();

  using R = RTDOnHitModel;
  // The same fields as RegisterRTDArea without the radius, so a change to the repeated-damage
  // fields has to be made in both places.
  ModelFields<R>("RTDOnHitModel")
      .String("from", &R::from)
      .Int("damage", &R::damage)
      .Bool("stopRegrow", &R::stopRegrow)
      .Int("extraCeramicDamage", &R::extraCeramicDamage)
      .Enum("damageType", &R::damageType, DAMAGE_TYPES)
      .Template("popEffectPrefab", &R::popEffectPrefab, &R::popEffectPrefabAddress)
      .Float("tickDuration", &R::tickDuration)
      .Int("tickAmount", &R::tickAmount)
      .Register();
  RegisterRTDArea<RTDAoeOnHitModel>("RTDAoeOnHitModel");
  RegisterRTDArea<RTDAoeOnSpawnModel>("RTDAoeOnSpawnModel");

  using B1 = DamageBuffOnHitModel;
  ModelFields<B1> b1("DamageBuffOnHitModel");
  b1.Enum("damageType", &B1::damageType, DAMAGE_TYPES);
  // For the two buff models info is live data: NewDamageBuff reads its amount and duration. In the
  // freeze, glue and stun models it is only carried along.
  Info(b1).Register();
  using B2 = DamageBuffAoeOnHitModel;
  ModelFields<B2> b2("DamageBuffAoeOnHitModel");
  b2.Float("radius", &B2::radius).Enum("damageType", &B2::damageType, DAMAGE_TYPES);
  Info(b2).Register();
}

void RegisterStripAndSpawnModels() {
  ModelFields<StripCamoOnHitModel>("StripCamoOnHitModel")
      .Enum("damageType", &StripCamoOnHitModel::damageType, DAMAGE_TYPES)
      .Register();
  // The two camouflage area models have a radius as their only field, whereas the shield area
  // model also stores a damage type.
  ModelFields<StripCamoAoeOnHitModel>("StripCamoAoeOnHitModel")
      .Float("radius", &StripCamoAoeOnHitModel::radius)
      .Register();
  ModelFields<StripCamoAoeOnSpawnModel>("StripCamoAoeOnSpawnModel")
      .Float("radius", &StripCamoAoeOnSpawnModel::radius)
      .Register();
  ModelFields<StripShieldOnHitModel>("StripShieldOnHitModel")
      .Enum("damageType", &StripShieldOnHitModel::damageType, DAMAGE_TYPES)
      .Register();
  ModelFields<StripShieldAoeOnHitModel>("StripShieldAoeOnHitModel")
      .Enum("damageType", &StripShieldAoeOnHitModel::damageType, DAMAGE_TYPES)
      .Float("radius", &StripShieldAoeOnHitModel::radius)
      .Register();
  ModelFields<AddProjectileSpawnToPombleModel> a1("AddProjectileSpawnToPombleModel");
  SpawnFields(a1).Register();
  ModelFields<AddProjectileSpawnToPombleAoeModel> a2("AddProjectileSpawnToPombleAoeModel");
  // The area emitter is the single-target table plus a radius, placed after info.
  SpawnFields(a2).Float("radius", &AddProjectileSpawnToPombleAoeModel::radius).Register();
}
}  // namespace

// A new status model needs its table in one of these three functions, or this call does not
// register it.
void RegisterStatusModels() {
  RegisterHoldModels();
  RegisterDamageStatusModels();
  RegisterStripAndSpawnModels();
}

}  // namespace Quorbit
