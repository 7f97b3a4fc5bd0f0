#!/usr/bin/python3
"""Fault current and voltage drop at each point of a tree, worked out point by point.

An independent check of the study's figures: it shares nothing with the C++ code. For every
point it lists the chain of runs and transformers from the source down to that point and
computes along that chain from scratch, by the point-to-point method (f, M = 1 / (1 + f))
and the effective-impedance voltage drop.

Usage:  tree_by_path.py < tree.json
Input:  {"source": {...}, "load_power_factor": 0.85, "points": [{...}, ...]}
  source, a transformer: kind "Transformer", phase "3-phase" | "1-phase", rating_kva,
    primary_voltage, secondary_voltage, impedance_percent, worst_case (0.9 x impedance),
    centre_tapped, motor_load_percent, utility_fault_current (null: unlimited source);
  or the service: kind "Service", service_current, service_voltage, service_phase,
    service_motors_amperes, service_centre_tapped (single-phase; default true).
  points, in order, each fed from 0 (the source) or an earlier point's 1-based number:
    name, fed_from, kind "Panel" | "Transformer", length_ft, sets, size ("3/0", "500 kcmil"),
    metal "Copper" | "Aluminum", conduit "Steel" | "PVC" | "Aluminum", load_amperes (or null);
    a transformer also xf_rating_kva, xf_impedance_percent, xf_secondary_voltage,
    xf_phase "3-phase" | "1-phase centre-tapped" | "1-phase two-wire", xf_motor_load_percent,
    xf_xr. Numbers may be JSON numbers or numeric strings.
Output: a header, then one tab-separated line per point, 0 being the source's terminals:
    number, name, line to line, line to neutral ("-" where none), with motors,
    voltage drop in percent ("-" unless every point on the path has a load); a point with no
    figure has "-" in every column.
Rules:
  - a run's f takes the current at its start without motors; motors (4 x the motor share x
    the full-load current of the transformer whose secondary the point is on, or 4 x the
    service motors' amperes) are added at each point to the larger bolted figure only, and
    never cross a transformer;
  - a transformer point's figure is its secondary terminals' current; its driving current is
    the bolted current at the end of its primary run (0.866 x it for a single-phase
    transformer on a three-phase level, the line-to-line fault current there); a centre-tapped
    secondary starts its line-to-neutral walk at 1.5 x its line-to-line current;
  - a transformer point's load is its secondary current; its primary run carries that load
    times V_S / V_P, worked with the transformer's phase;
  - the conductor constants are for 600 V cables: a point whose path has a run on a level
    above 600 V has no figure (a transformer's secondary terminals above 600 V have one);
  - a point's drop is its feeder's percent plus its own run's percent of its level's
    voltage; through a transformer the percent above carries on, plus the transformer's own
    drop (I / I_FL) x (%R x PF + %X x sin(acos PF)) (IEEE Std 141, the Red Book).
"""

import json
import math
import sys

ROOT3 = 1.732  # the figure the published worked examples of the method use
MOTOR_FACTOR = 4  # motors feed a fault with about 4 times their full-load current
LN_FACTOR = 1.5  # line to neutral at a centre-tapped transformer's terminals
LL_OF_3PH = 0.866  # the line-to-line fault current of a three-phase system, sqrt(3) / 2

# Conductor constants C, 600 V, three single conductors in conduit: Eaton, "Electrical
# Formulas" (2014), the handbook's table for 600 V, as set out in the domain notes
# (point-to-point.md). Columns: copper steel, copper non-magnetic, aluminium steel, aluminium
# non-magnetic.
C_TABLE_VOLTS = 600
C_TABLE = {
    "14": (389, 389, 237, 237), "12": (617, 617, 376, 376), "10": (981, 982, 599, 599),
    "8": (1557, 1559, 951, 952), "6": (2425, 2430, 1481, 1482),
    "4": (3806, 3826, 2346, 2350), "3": (4774, 4811, 2952, 2961),
    "2": (5907, 6044, 3713, 3730), "1": (7293, 7493, 4645, 4678),
    "1/0": (8925, 9317, 5777, 5838), "2/0": (10755, 11424, 7187, 7301),
    "3/0": (12844, 13923, 8826, 9110), "4/0": (15082, 16673, 10741, 11174),
    "250": (16483, 18594, 12122, 12862), "300": (18177, 20868, 13910, 14923),
    "350": (19704, 22737, 15484, 16813), "400": (20566, 24297, 16671, 18506),
    "500": (22185, 26706, 18756, 21391), "600": (22965, 28033, 20093, 23451),
    "750": (24137, 29735, 21766, 25976), "1000": (25278, 31491, 23478, 28779),
}

# Chapter 9, Table 9 of the national electrical code, ohms to neutral per 1000 ft, 75 degC,
# 60 Hz, as reprinted by Southwire, "Engineering Data" and set out in the domain notes
# (voltage-drop.md). Columns: XL PVC/aluminium conduit, XL steel, R copper in PVC, aluminium,
# steel conduit, R aluminium in PVC, aluminium, steel conduit (None: no row).
TABLE_9 = {
    "14": (0.058, 0.073, 3.1, 3.1, 3.1, None, None, None),
    "12": (0.054, 0.068, 2.0, 2.0, 2.0, 3.2, 3.2, 3.2),
    "10": (0.050, 0.063, 1.2, 1.2, 1.2, 2.0, 2.0, 2.0),
    "8": (0.052, 0.065, 0.78, 0.78, 0.78, 1.3, 1.3, 1.3),
    "6": (0.051, 0.064, 0.49, 0.49, 0.49, 0.81, 0.81, 0.81),
    "4": (0.048, 0.060, 0.31, 0.31, 0.31, 0.51, 0.51, 0.51),
    "3": (0.047, 0.059, 0.25, 0.25, 0.25, 0.40, 0.41, 0.40),
    "2": (0.045, 0.057, 0.19, 0.20, 0.20, 0.32, 0.32, 0.32),
    "1": (0.046, 0.057, 0.15, 0.16, 0.16, 0.25, 0.26, 0.25),
    "1/0": (0.044, 0.055, 0.12, 0.13, 0.12, 0.20, 0.21, 0.20),
    "2/0": (0.043, 0.054, 0.10, 0.10, 0.10, 0.16, 0.16, 0.16),
    "3/0": (0.042, 0.052, 0.077, 0.082, 0.079, 0.13, 0.13, 0.13),
    "4/0": (0.041, 0.051, 0.062, 0.067, 0.063, 0.10, 0.11, 0.10),
    "250": (0.041, 0.052, 0.052, 0.057, 0.054, 0.085, 0.090, 0.086),
    "300": (0.041, 0.051, 0.044, 0.049, 0.045, 0.071, 0.076, 0.072),
    "350": (0.040, 0.050, 0.038, 0.043, 0.039, 0.061, 0.066, 0.063),
    "400": (0.040, 0.049, 0.033, 0.038, 0.035, 0.054, 0.059, 0.055),
    "500": (0.039, 0.048, 0.027, 0.032, 0.029, 0.043, 0.048, 0.045),
    "600": (0.039, 0.048, 0.023, 0.028, 0.025, 0.036, 0.041, 0.038),
    "750": (0.038, 0.048, 0.019, 0.024, 0.021, 0.029, 0.034, 0.031),
    "1000": (0.037, 0.046, 0.015, 0.019, 0.018, 0.023, 0.027, 0.025),
}


def num(value):
    return None if value is None else float(value)


def size_key(size):
    key = str(size).replace("AWG", "").replace("kcmil", "").strip()
    if key not in C_TABLE:
        sys.exit(f"unknown conductor size {size!r}")
    return key


def constant(point):
    row = C_TABLE[size_key(point["size"])]
    steel = point["conduit"] == "Steel"
    if point["metal"] == "Copper":
        return row[0] if steel else row[1]
    return row[2] if steel else row[3]


def ohms(point, pf):
    row = TABLE_9[size_key(point["size"])]
    conduit = {"PVC": 0, "Aluminum": 1, "Steel": 2}[point["conduit"]]
    r = row[2 + conduit] if point["metal"] == "Copper" else row[5 + conduit]
    if r is None:
        sys.exit(f"Table 9 has no aluminium row for {point['size']}")
    x = row[1] if point["conduit"] == "Steel" else row[0]
    return r * pf + x * math.sin(math.acos(pf))


def run_f(three, point, current, volts):
    factor = ROOT3 if three else 2
    return factor * num(point["length_ft"]) * current / (
        constant(point) * num(point["sets"]) * volts)


def path_of(points, index):
    """The numbers of the points from the first below the source down to `index`."""
    chain = []
    while index != 0:
        chain.append(index)
        index = int(num(points[index - 1]["fed_from"]))
    return list(reversed(chain))


def source_level(source):
    """(three-phase?, volts, neutral?, LL, LN, motors) at the source's terminals."""
    if source["kind"] == "Service":
        three = source["service_phase"] == "3-phase"
        neutral = not three and source.get("service_centre_tapped", True)
        ll = num(source["service_current"])
        return (three, num(source["service_voltage"]), neutral, ll,
                LN_FACTOR * ll if neutral else 0.0,
                MOTOR_FACTOR * num(source.get("service_motors_amperes") or 0))
    three = source["phase"] == "3-phase"
    neutral = not three and bool(source.get("centre_tapped", True))
    volts = num(source["secondary_voltage"])
    z = num(source["impedance_percent"]) * (0.9 if source.get("worst_case") else 1)
    kva = num(source["rating_kva"])
    fla = kva * 1000 / ((ROOT3 if three else 1) * volts)
    utility = num(source.get("utility_fault_current"))
    if utility is None:
        ll = fla * 100 / z
    else:
        vp = num(source["primary_voltage"])
        f = utility * vp * (ROOT3 if three else 1) * z / (100000 * kva)
        ll = vp / volts * (1 / (1 + f)) * utility
    motors = MOTOR_FACTOR * fla * num(source.get("motor_load_percent") or 0) / 100
    return (three, volts, neutral, ll, LN_FACTOR * ll if neutral else 0.0, motors)


def figures_along(data, chain):
    """Walks the chain from the source; returns (LL, LN or None, with motors, drop or None),
    or None when a run of the chain is on a level the conductor table does not cover."""
    pf = num(data.get("load_power_factor", 0.85))
    three, volts, neutral, ll, ln, motors = source_level(data["source"])
    drop = 0.0
    for number in chain:
        point = data["points"][number - 1]
        load = num(point.get("load_amperes"))
        is_xf = point["kind"] == "Transformer"
        if is_xf:
            xf_three = point["xf_phase"] == "3-phase"
            vs = num(point["xf_secondary_voltage"])
            run_three, run_amps = xf_three, None if load is None else load * vs / volts
        else:
            run_three, run_amps = three, load
        if volts > C_TABLE_VOLTS:
            return None
        # The run, at the feeder's level.
        ll = ll / (1 + run_f(three, point, ll, volts))
        if neutral:
            ln = ln / (1 + run_f(False, point, ln, volts / 2))
        if drop is not None and run_amps is not None:
            factor = ROOT3 if run_three else 2
            vd = factor * run_amps * ohms(point, pf) * num(point["length_ft"]) / (
                1000 * num(point["sets"]))
            drop += vd / volts * 100
        else:
            drop = None
        if is_xf:
            kva = num(point["xf_rating_kva"])
            z = num(point["xf_impedance_percent"])
            ip = ll * LL_OF_3PH if (three and not xf_three) else ll
            f = ip * volts * (ROOT3 if xf_three else 1) * z / (100000 * kva)
            ll = volts / vs * (1 / (1 + f)) * ip
            neutral = point["xf_phase"] == "1-phase centre-tapped"
            ln = LN_FACTOR * ll if neutral else 0.0
            fla = kva * 1000 / ((ROOT3 if xf_three else 1) * vs)
            motors = MOTOR_FACTOR * fla * num(point.get("xf_motor_load_percent") or 0) / 100
            if drop is not None:
                xr = num(point["xf_xr"])
                r = z / math.sqrt(1 + xr * xr)
                drop += load / fla * (r * pf + r * xr * math.sin(math.acos(pf)))
            three, volts = xf_three, vs
    return ll, (ln if neutral else None), max(ll, ln if neutral else 0.0) + motors, drop


def main():
    data = json.load(sys.stdin)
    points = data["points"]
    for i, point in enumerate(points, start=1):
        fed = int(num(point["fed_from"]))
        if not 0 <= fed < i:
            sys.exit(f"point {i} is fed from {fed}, not the source or an earlier point")
    print("number\tname\tline_to_line\tline_to_neutral\twith_motors\tdrop_percent")
    rows = [(0, "source terminals", figures_along(data, []))]
    rows += [(i, p["name"], figures_along(data, path_of(points, i)))
             for i, p in enumerate(points, start=1)]
    for number, name, figures in rows:
        if figures is None:
            print(f"{number}\t{name}\t-\t-\t-\t-")
            continue
        ll, ln, with_motors, drop = figures
        print(f"{number}\t{name}\t{ll:.4f}\t{'-' if ln is None else f'{ln:.4f}'}\t"
              f"{with_motors:.4f}\t{'-' if drop is None else f'{drop:.6f}'}")


if __name__ == "__main__":
    main()
