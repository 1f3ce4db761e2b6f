#pragma once
// The shooter kinds: ten plain kinds, six heroes, and the upgraded form of plain kind k at k + 16.
#include <cstdint>

namespace Quorbit {

enum class VirezeType : std::int32_t {
  DartVireze = 0,
  BoomerangVireze = 1,
  BombShooter = 2,
  IceVireze = 3,
  GlueGunner = 4,
  SniperVireze = 5,
  MortarVireze = 6,
  WizardVireze = 7,
  DodezIdodid = 8,
  KurvoVireze = 9,
  Arbelo = 10,
  Sefrine = 11,
  BrakkorVovaz = 12,
  IlvethMosselk = 13,
  Nuvessa = 14,
  CaptainDromwald = 15,
  MegaDartVireze = 16,
  MegaBoomerangVireze = 17,
  MegaBombShooter = 18,
  MegaIceVireze = 19,
  MegaGlueGunner = 20,
  MegaSniperVireze = 21,
  MegaMortarVireze = 22,
  MegaWizardVireze = 23,
  MegaDodezIdodid = 24,
  MegaKurvoVireze = 25,
  NONE = 9999,
};

}  // namespace Quorbit
