#!/usr/bin/env python3
"""Writes game/gameconfig.h and game/configoptions.cpp: the host configuration record and its
option table.

Run by hand (python3 tools/gen_options.py [tsv] [output folder]); the build uses the checked-in
result. The option data (kind, count, repeat flag, range, default) come from
tools/host-options.tsv, one row per option in table order; the member names and the fields of
the binary "hconfig.hst" are kept here. The script checks that the table is sorted, that every
count, range and default fits its kind, and that every binary field fits its option.
"""

import csv
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Member names of TGameConfig, in table order: the option names as the host spells them.
MEMBERS = """
AllowAdvancedRefinery AllowAlchemy AllowAlliedChunneling AllowAlternativeCombat
AllowAlternativeTowing AllowAnonymousMessages AllowAntiCloakShips AllowBeamUpClans
AllowBeamUpMultiple AllowBioscanners AllowBoardingParties AllowChunneling
AllowCloakedShipsAttack AllowCloakFailMessages AllowColoniesSweepWebs AllowCrystalTowCapture
AllowDeluxeSuperSpy AllowEatingSupplies AllowEngineShieldBonus AllowESBonusAgainstPlanets
AllowExtendedMissions AllowFedCombatBonus AllowGamblingShips AllowGloryDevice
AllowGravityWells AllowHiss AllowHyperjumpGravWells AllowHyperWarps AllowImperialAssault
AllowInterceptAttack AllowMeteorMessages AllowMinefields AllowMinesDestroyMines
AllowMinesDestroyWebs AllowMoreThan500Minefields AllowMoreThan50Targets AllowNewNatives
AllowNoFuelMovement AllowOneEngineTowing AllowPlanetAttacks AllowPlayerMessages
AllowPriorityBuild AllowPrivateerTowCapture AllowRebelGroundAttack AllowRegisteredFunctions
AllowRGAOnUnowned AllowScienceMissions AllowShipCloning AllowShipNames AllowSuperRefit
AllowTowCloakedShips AllowWebMines AllowWormholes AllowWraparoundMap AlternativeAntiCloak
AntiCloakImmunity BayLaunchInterval BayRechargeBonus BayRechargeRate BeamFiringRange
BeamHitBonus BeamHitFighterCharge BeamHitFighterRange BeamHitOdds BeamHitShipCharge
BeamRechargeBonus BeamRechargeRate BorgAssimilationRate BuildPointReport BuildQueue
ClimateDeathRate ClimateLimitsPopulation CloakedMineTravelSafeWarp CloakFailureRate
CloakFuelBurn CloakMineOddsWarpBonusX100 ColoniesBuildFighters ColonistCombatSurvivalRate
ColonistTaxRate ConfigLevel CPEnableAllies CPEnableBigTargets CPEnableGive CPEnableLanguage
CPEnableMessage CPEnableRaceName CPEnableRemote CPEnableSend CrewKillScaling
CrystalSinTempBehavior CrystalsPreferDeserts CumulativePillaging DamageLevelForAntiCloakFail
DamageLevelForChunnelFail DamageLevelForCloakFail DamageLevelForHyperjumpFail
DamageLevelForTerraformFail DarkSenseRange DefenseForUndetectable DelayAllianceCommands
DeleteOldMessages DisablePasswords EModBayRechargeBonus EModBayRechargeRate EModBeamHitBonus
EModBeamHitFighterCharge EModBeamHitOdds EModBeamRechargeBonus EModBeamRechargeRate
EModCrewKillScaling EModEngineShieldBonusRate EModExtraFighterBays EModFighterBeamExplosive
EModFighterBeamKill EModFighterMovementSpeed EModHullDamageScaling EModMaxFightersLaunched
EModMineHitOddsBonus EModShieldDamageScaling EModShieldKillScaling EModStrikesPerFighter
EModTorpHitBonus EModTorpHitOdds EModTubeRechargeBonus EModTubeRechargeRate
EngineShieldBonusRate EPCombatDamageScaling EPCombatKillScaling EPPlanetAging EPRecrewScaling
EPShipAging EPShipAlchemy100KT EPShipChunnel EPShipHyperjump EPShipMovement100LY
ExperienceLevelNames ExperienceLevels ExtendedSensorSweep ExtMissionsStartAt ExtraFighterBays
FactoriesForDetectable FighterBeamExplosive FighterBeamKill FighterFiringRange FighterKillOdds
FighterMovementSpeed FighterSweepRange FighterSweepRate FilterPlayerMessages
FireOnAttackFighters FreeFighters GameName GravityWellRange GroundDefenseFactor
GroundKillFactor HissEffectRate HullDamageScaling HullTechNotSlowedByMines IonStormActivity
IonStormsHideMines Language LargeMeteorOreRanges LargeMeteorsImpacting MapTruehullByPlayerRace
MaxColTempSlope MaxFightersLaunched MaximumMinefieldRadius MaximumMinefieldsPerPlayer
MaximumWebMinefieldRadius MaxPlanetaryIncome MaxShipsHissing MeteorShowerOdds
MeteorShowerOreRanges MineDecayRate MineHitDamageFor100KT MineHitOdds MineHitOddsWhenCloakedX10
MineIdNeedsPermission MineOddsWarpBonusX100 MineScanRange MinesForDetectable MineSweepRange
MineSweepRate MineTravelSafeWarp MinimumChunnelDistance NativeClimateDeathRate
NativeCombatSurvivalRate NativeTaxRate NewNativesGovernmentRate NewNativesPerTurn
NewNativesPopulationRange NewNativesRaceRate NumExperienceLevels NumMinefields NumShips
PALAggressorKillPointsPer10KT PALAggressorPointsPer10KT PALBoardingPartyPer10Crew
PALCombatAggressor PALCombatBaseScaling PALCombatPlanetScaling PALDecayPerTurn
PALGloryDamagePer10KT PALGloryDevice PALGroundAttackPer100Clans PALImperialAssault
PALIncludesESB PALOpponentKillPointsPer10KT PALOpponentPointsPer10KT PALPillage PALPlayerRate
PALRecyclingPer10KT PALRGA PALShipCapturePer10Crew PALShipMinekillPer10KT PBPCloneCostRate
PBPCostPer100KT PBPMinimumCost PlanetaryTorpsPerTube PlanetsAttackKlingons PlanetsAttackRebels
PlanetsHaveTubes PlayerRace PlayerSpecialMission ProductionRate RaceGrowthRate RaceMiningRate
RamScoopFuelPerLY RandomMeteorRate RebelsBuildFighters RecycleRate RGANeedsBeams
RobCloakedChance RobCloakedShips RobFailureOdds RobotsBuildFighters RoundGravityWells
SBQBoostExpX100 SBQBuildChangePenalty SBQBuildPALBoost SBQNewBuildPALBoost SBQPointsForAging
ScanRange ScoringMethod SensorRange ShieldDamageScaling ShieldKillScaling ShipCloneCostRate
ShipMovementSpeed SpyDetectionChance StandoffDistance StrikesPerFighter
StructureDecayOnUnowned StructureDecayPerTurn TerraformRate TonsScoreCountsPlanets
TorpFiringRange TorpHitBonus TorpHitOdds TowedShipsBreakFree TowStrengthDistanceScale
TowStrengthEngineScale TransuraniumDecayRate TubeRechargeBonus TubeRechargeRate
UnitsPerTorpRate UseAccurateFuelModel WebDrainFuelLoss WebHitDamageFor100KT WebHitFuelLoss
WebMineDecayRate WebMineHitOdds WebMineOddsWarpBonusX100 WebMineSweepRange WebMineSweepRate
WebMineTravelSafeWarp WormholeUFOsStartAt WraparoundRectangle WrmDisplacement
WrmEntryPowerX100 WrmMassAdd WrmRandDisplacement WrmRandMass WrmRandStability
WrmStabilityAddX10 WrmTravelCloaked WrmTravelDistDivisor WrmTravelWarpSpeed WrmVoluntaryTravel
""".split()

# Other names accepted for table rows.
ALIASES = [
    ("cpenablerumor", "allowanonymousmessages"),
    ("cpnumminefields", "numminefields"),
    ("nativeclansrange", "newnativespopulationrange"),
    ("nativegovfrequencies", "newnativesgovernmentrate"),
    ("nativetypefrequencies", "newnativesracerate"),
    ("racetaxrate", "colonisttaxrate"),
]

# The fields of "hconfig.hst": byte offset, field type, number of values, option. bool16 is an
# int16 read as a bool.
HCONFIG = [
    (0, "int16", 1, "recyclerate"),
    (2, "int16", 1, "randommeteorrate"),
    (4, "bool16", 1, "allowminefields"),
    (6, "bool16", 1, "allowalchemy"),
    (8, "bool16", 1, "deleteoldmessages"),
    (10, "bool16", 1, "disablepasswords"),
    (14, "int16", 11, "groundkillfactor"),
    (38, "int16", 11, "grounddefensefactor"),
    (62, "int16", 11, "freefighters"),
    (86, "int16", 11, "raceminingrate"),
    (110, "int16", 11, "colonisttaxrate"),
    (132, "bool16", 1, "rebelsbuildfighters"),
    (134, "bool16", 1, "coloniesbuildfighters"),
    (136, "bool16", 1, "robotsbuildfighters"),
    (138, "int16", 1, "cloakfailurerate"),
    (140, "bool16", 1, "robcloakedships"),
    (142, "int16", 1, "scanrange"),
    (144, "int16", 1, "darksenserange"),
    (146, "bool16", 1, "allowhiss"),
    (148, "bool16", 1, "allowrebelgroundattack"),
    (150, "bool16", 1, "allowsuperrefit"),
    (152, "bool16", 1, "allowwebmines"),
    (154, "int16", 1, "cloakfuelburn"),
    (156, "int16", 1, "sensorrange"),
    (158, "bool16", 1, "allownewnatives"),
    (160, "bool16", 1, "allowplanetattacks"),
    (162, "int16", 1, "borgassimilationrate"),
    (164, "int16", 1, "webminedecayrate"),
    (166, "int16", 1, "minedecayrate"),
    (168, "int16", 1, "maximumminefieldradius"),
    (170, "int16", 1, "transuraniumdecayrate"),
    (172, "int16", 1, "structuredecayperturn"),
    (174, "bool16", 1, "alloweatingsupplies"),
    (176, "bool16", 1, "allownofuelmovement"),
    (178, "int16", 1, "minehitodds"),
    (180, "int16", 1, "webminehitodds"),
    (182, "int16", 1, "minescanrange"),
    (184, "bool16", 1, "allowminesdestroymines"),
    (186, "bool16", 1, "allowengineshieldbonus"),
    (188, "int16", 1, "engineshieldbonusrate"),
    (192, "bool16", 1, "allowcoloniessweepwebs"),
    (194, "int16", 1, "minesweeprate"),
    (196, "int16", 1, "webminesweeprate"),
    (198, "int16", 1, "hisseffectrate"),
    (200, "int16", 1, "robfailureodds"),
    (202, "bool16", 1, "planetsattackrebels"),
    (204, "bool16", 1, "planetsattackklingons"),
    (206, "int16", 1, "minesweeprange"),
    (208, "int16", 1, "webminesweeprange"),
    (210, "bool16", 1, "allowsciencemissions"),
    (212, "int16", 1, "minehitoddswhencloakedx10"),
    (214, "int16", 1, "damagelevelforcloakfail"),
    (216, "bool16", 1, "allowfedcombatbonus"),
    (218, "int16", 1, "meteorshowerodds"),
    (220, "int32", 8, "meteorshoweroreranges"),
    (252, "int16", 1, "largemeteorsimpacting"),
    (254, "int32", 8, "largemeteororeranges"),
    (286, "bool16", 1, "allowmeteormessages"),
    (288, "bool16", 1, "allowoneenginetowing"),
    (290, "bool16", 1, "allowhyperwarps"),
    (292, "int16", 1, "climatedeathrate"),
    (294, "bool16", 1, "allowgravitywells"),
    (296, "bool16", 1, "crystalspreferdeserts"),
    (298, "bool16", 1, "allowminesdestroywebs"),
    (300, "bool16", 1, "climatelimitspopulation"),
    (302, "int32", 1, "maxplanetaryincome"),
    (306, "int16", 1, "ionstormactivity"),
    (308, "bool16", 1, "allowchunneling"),
    (310, "bool16", 1, "allowdeluxesuperspy"),
    (312, "bool16", 1, "ionstormshidemines"),
    (314, "bool16", 1, "allowglorydevice"),
    (316, "bool16", 1, "allowanticloakships"),
    (318, "bool16", 1, "allowgamblingships"),
    (320, "bool16", 1, "allowcloakedshipsattack"),
    (322, "bool16", 1, "allowshipcloning"),
    (324, "bool16", 1, "allowboardingparties"),
    (326, "bool16", 1, "allowimperialassault"),
    (328, "int16", 1, "ramscoopfuelperly"),
    (330, "bool16", 1, "allowadvancedrefinery"),
    (332, "bool16", 1, "allowbioscanners"),
    (334, "int16", 1, "hulltechnotslowedbymines"),
]

KINDS = {
    # tsv kind: (kind number, enumerator, member type, has a range)
    "bool": (1, "ck_Bool", "uint8_t", True),
    "int16": (2, "ck_Int16", "int16_t", True),
    "int32": (3, "ck_Int32", "int32_t", True),
    "string": (6, "ck_String", "simple_string", False),
    "noyesallies": (8, "ck_NoYesAllies", "int32_t", True),
}
TYPE_LIMITS = {"bool": (0, 1), "int16": (-32768, 32767), "int32": (-2**31, 2**31 - 1),
               "noyesallies": (0, 2)}
HCONFIG_TYPES = {"bool16": ("hf_Bool16", 2), "int16": ("hf_Int16", 2), "int32": ("hf_Int32", 4)}
HCONFIG_MAX_SIZE = 1000


def fail(message):
    sys.exit("gen_options: " + message)


def parse_int(text):
    m = re.fullmatch(r"([+-]?)(0[xX][0-9a-fA-F]+|0[0-7]*|[1-9][0-9]*)", text)
    if not m:
        return None
    digits = m.group(2)
    if digits[:2] in ("0x", "0X"):
        value = int(digits[2:], 16)
    elif digits.startswith("0"):
        value = int(digits, 8)
    else:
        value = int(digits)
    return -value if m.group(1) == "-" else value


def match_keyword(keyword, text):
    # Case-insensitive; the keyword's lower-case tail may be left out.
    if len(text) > len(keyword) or text.lower() != keyword[:len(text)].lower():
        return False
    return len(text) == len(keyword) or keyword[len(text)].islower()


def check_value(row, text):
    kind = row["kind"]
    if kind == "string":
        return
    if kind == "bool":
        if not any(match_keyword(k, text) for k in ("Yes", "True", "External", "No", "False")):
            fail("%s: bad boolean default %r" % (row["name"], text))
        return
    if kind == "noyesallies":
        if not any(match_keyword(k, text) for k in ("Yes", "True", "No", "False", "Allies")):
            fail("%s: bad default %r" % (row["name"], text))
        return
    value = parse_int(text)
    if value is None or not row["min"] <= value <= row["max"]:
        fail("%s: default %r is no integer in %d..%d" % (row["name"], text, row["min"], row["max"]))


def check_default(row, by_name):
    text = row["default"].strip()
    if text.startswith("$"):
        target = by_name.get(text[1:].strip().lower())
        if target is None or target["kind"] != row["kind"]:
            fail("%s: default refers to %r" % (row["name"], text))
        # Defaults are resolved in two passes, which covers one level of reference.
        if target["default"].strip().startswith("$"):
            fail("%s: default refers to an option whose default is a reference" % row["name"])
        # The default is resolved after reading a file, so whatever the file gave the other
        # option must be valid here.
        if not (row["min"] <= target["min"] and target["max"] <= row["max"]):
            fail("%s: default refers to an option with a wider range" % row["name"])
        return
    if row["kind"] == "string" and row["count"] == 1:
        return
    pieces = [p.strip() for p in text.split(",")]
    if len(pieces) > row["count"] or (len(pieces) < row["count"] and not row["repeat"]):
        fail("%s: default %r has the wrong number of values" % (row["name"], text))
    for p in pieces:
        check_value(row, p)


def read_rows(path):
    rows = []
    with open(path, newline="") as f:
        reader = csv.reader(f, delimiter="\t")
        header = next(reader)
        if header[:7] != ["name", "kind", "count", "repeats", "min", "max", "default"]:
            fail("unexpected header %r" % header)
        for r in reader:
            if r[1] not in KINDS:
                fail("%s: unknown kind %r" % (r[0], r[1]))
            row = {
                "name": r[0],
                "kind": r[1],
                "count": int(r[2]),
                "repeat": {"yes": True, "no": False}[r[3]],
                "min": int(r[4]) if r[4] else 0,
                "max": int(r[5]) if r[5] else 0,
                "default": r[6],
                "hconfig": None,
            }
            rows.append(row)
    return rows


def validate(rows):
    names = [r["name"] for r in rows]
    if names != sorted(names) or len(set(names)) != len(names):
        fail("the option names are not sorted and unique")
    if any(n != n.lower() for n in names):
        fail("option names must be lower case")
    if len(MEMBERS) != len(rows) or any(m.lower() != n for m, n in zip(MEMBERS, names)):
        fail("the member names do not match the option names")
    by_name = {r["name"]: r for r in rows}
    for alias, target in ALIASES:
        if alias in by_name or target not in by_name:
            fail("bad alias %s" % alias)
    for r in rows:
        if not 1 <= r["count"] <= 65535:
            fail("%s: bad count" % r["name"])
        if r["kind"] in TYPE_LIMITS:
            lo, hi = TYPE_LIMITS[r["kind"]]
            if not lo <= r["min"] <= r["max"] <= hi:
                fail("%s: range %d..%d does not fit the kind" % (r["name"], r["min"], r["max"]))
        check_default(r, by_name)
    for offset, ftype, count, name in HCONFIG:
        r = by_name.get(name)
        if r is None or r["hconfig"] is not None:
            fail("hconfig field for %r" % name)
        expected = {"bool16": ("bool",), "int16": ("int16", "int32"), "int32": ("int32",)}[ftype]
        if r["kind"] not in expected:
            fail("%s: hconfig field type does not fit the kind" % name)
        if count > r["count"] or (count < r["count"] and not r["repeat"]):
            fail("%s: hconfig field count does not fit" % name)
        if offset + count * HCONFIG_TYPES[ftype][1] > HCONFIG_MAX_SIZE:
            fail("%s: hconfig field past the end" % name)
        r["hconfig"] = (ftype, count, offset)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_header(rows, path):
    out = []
    out.append("// The host configuration record: one member per option of the option table. Generated by")
    out.append("// tools/gen_options.py from tools/host-options.tsv; edit those, not this file.")
    out.append("#pragma once")
    out.append("")
    out.append("#include <cstdint>")
    out.append("")
    out.append('#include "ormund/sstring.h"')
    out.append("")
    out.append("// Values of an option with one value are plain members; an option with n values is an array")
    out.append("// of n. Per-player options hold players 1 to 11 at [0] to [10]; the experience modifiers")
    out.append("// (EMod...) hold levels 1 to 10 at [0] to [9]. Switches are 0 or 1; no/yes/allies options")
    out.append("// are 0 (no), 1 (yes) or 2 (allies).")
    out.append("struct TGameConfig {")
    for m, r in zip(MEMBERS, rows):
        ctype = KINDS[r["kind"]][2]
        if r["count"] == 1:
            out.append("    %s %s;" % (ctype, m))
        else:
            out.append("    %s %s[%d];" % (ctype, m, r["count"]))
    out.append("};")
    out.append("")
    out.append("// The one host configuration of the process.")
    out.append("extern TGameConfig config;")
    out.append("")
    with open(path, "w") as f:
        f.write("\n".join(out))


def write_source(rows, path):
    out = []
    out.append("// The host configuration and its option table, sorted by name. Generated by")
    out.append("// tools/gen_options.py from tools/host-options.tsv; edit those, not this file.")
    out.append('#include "game/configoption.h"')
    out.append('#include "game/gameconfig.h"')
    out.append("")
    out.append("TGameConfig config;")
    out.append("")
    out.append("// name, kind, member, count, last value repeats, minimum, maximum, default,")
    out.append("// hconfig.hst field type, count and byte offset")
    out.append("// clang-format off")
    out.append("const TConfigOption config_options[NUM_CONFIG_OPTIONS] = {")
    for m, r in zip(MEMBERS, rows):
        kind = KINDS[r["kind"]][1]
        member = "&config.%s" % m if r["count"] == 1 else "config.%s" % m
        if r["hconfig"]:
            ftype, count, offset = r["hconfig"]
            hc = "%s, %d, %d" % (HCONFIG_TYPES[ftype][0], count, offset)
        else:
            hc = "hf_None, 0, 0"
        lo = "%d" % r["min"] if r["min"] != -2**31 else "INT32_MIN"
        out.append("    {%s, %s, %s, %d, %s, %s, %d, %s, %s}," % (
            c_string(r["name"]), kind, member, r["count"], "true" if r["repeat"] else "false",
            lo, r["max"], c_string(r["default"]), hc))
    out.append("};")
    out.append("")
    out.append("const TConfigAlias config_aliases[NUM_CONFIG_ALIASES] = {")
    index = {r["name"]: i for i, r in enumerate(rows)}
    for alias, target in ALIASES:
        out.append("    {%s, %d},  // %s" % (c_string(alias), index[target], target))
    out.append("};")
    out.append("// clang-format on")
    out.append("")
    with open(path, "w") as f:
        f.write("\n".join(out))


def main():
    tsv = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "host-options.tsv")
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "game")
    rows = read_rows(tsv)
    validate(rows)
    if len(rows) != 289 or len(HCONFIG) != 81 or len(ALIASES) != 6:
        fail("expected 289 options, 81 hconfig fields and 6 aliases")
    kinds = {k: sum(1 for r in rows if r["kind"] == k) for k in KINDS}
    if kinds != {"bool": 91, "int16": 179, "int32": 12, "string": 5, "noyesallies": 2}:
        fail("unexpected number of options per kind: %r" % kinds)
    write_header(rows, os.path.join(folder, "gameconfig.h"))
    write_source(rows, os.path.join(folder, "configoptions.cpp"))


if __name__ == "__main__":
    main()
