#!/usr/bin/env python3
"""Draws the autoplay reports for a designer: gold and income against minutes, one panel a
level, every purchase marked and named.

    tools/plot_reports.py report.json --out plot.svg           # one run (autoplay --report)
    tools/plot_reports.py a.json b.json --out compare.png      # runs side by side, overlaid
    tools/plot_reports.py sweep.json --out sweep.svg           # a sweep's comparison report

Both pictures are written, whatever the suffix of --out: PATH.svg and PATH.png. Gold is the
balance in hand (left axis); income is the gold earned over the last minute (right axis,
dashed). In a sweep each variant is drawn by its median run (the seed whose level took the
median time) with its other seeds as faint lines. A file that is not a report exits 2 with one
line naming it.
"""
import argparse
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the headless backend is chosen)

plt.rcParams["svg.fonttype"] = "none"  # text stays text in the SVG: searchable, and names can be read
plt.rcParams["svg.hashsalt"] = "idle-factory"  # the same report draws the same file

ROLLING_SECONDS = 60.0
INCOME_COLOUR = "#2A7AB8"
COLOURS = ["#E07A1F", "#2A7AB8", "#3A9D4F", "#B8456B", "#7B5EA7", "#8C6D31", "#1B9E9E", "#555555", "#D4A017",
           "#9E1B1B", "#4C6EF5", "#66A61E"]


class ReportError(ValueError):
    pass


def runs_of(path):
    """(label, {level id: level record}, faint?) for every run drawn from one file."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as error:
        raise ReportError(f"{path}: not a readable JSON report ({error})") from None
    if isinstance(data, dict) and isinstance(data.get("variants"), list):
        return sweep_runs(path, data)
    if isinstance(data, dict) and isinstance(data.get("levels"), list):
        label = f"{os.path.basename(path)} (seed {data.get('seed', '?')})"
        return [(label, {lv["level"]: lv for lv in data["levels"]}, False)]
    raise ReportError(f"{path}: neither an autoplay report nor a sweep report (no \"levels\" or \"variants\")")


def median_seed(runs, level_id):
    """The run whose level took the median time (finished runs first)."""
    timed = [r for r in runs if level_id in r["levels"]]
    timed.sort(key=lambda r: (not r["levels"][level_id].get("finished", False), r["levels"][level_id]["seconds"]))
    return timed[(len(timed) - 1) // 2] if timed else None


def sweep_runs(path, data):
    drawn = []
    for variant in data["variants"]:
        runs = [{"seed": r["seed"], "levels": {lv["level"]: lv for lv in r["report"]["levels"]}}
                for r in variant.get("runs", []) if r.get("report")]
        if not runs:
            continue
        level_ids = sorted({lid for r in runs for lid in r["levels"]})
        main, faint = {}, []
        for lid in level_ids:
            chosen = median_seed(runs, lid)
            main[lid] = chosen["levels"][lid]
            faint += [{lid: r["levels"][lid]} for r in runs if r is not chosen and lid in r["levels"]]
        drawn.append((variant["name"], main, False))
        drawn += [(variant["name"], f, True) for f in faint]
    if not drawn:
        raise ReportError(f"{path}: a sweep report without finished runs")
    return drawn


def income_series(level):
    """Gold earned over the last minute, per minute, at each sample of `earned`."""
    points = level.get("earned") or []
    out = []
    for i, (t, earned) in enumerate(points):
        j = i
        while j > 0 and t - points[j - 1][0] <= ROLLING_SECONDS:
            j -= 1
        span = t - points[j][0]
        if span > 0:
            out.append((t, (earned - points[j][1]) * 60.0 / span))
    return out


def draw_level(ax, level_id, drawn, colour_of):
    income_ax = ax.twinx()
    named = []
    top = 0
    single = len({label for label, levels, faint in drawn if not faint and level_id in levels}) == 1
    for label, levels, faint in drawn:
        level = levels.get(level_id)
        if not level:
            continue
        colour = colour_of[label]
        minutes = [t / 60.0 for t, _ in level["gold"]]
        gold = [g for _, g in level["gold"]]
        top = max([top] + gold)
        if faint:
            ax.plot(minutes, gold, color=colour, linewidth=0.6, alpha=0.25)
            continue
        ax.plot(minutes, gold, color=colour, linewidth=1.6, label=f"{label}: gold" if single else label)
        income = income_series(level)
        # One run: gold orange, income blue; several: one colour a run, income dashed.
        ax_colour = INCOME_COLOUR if single else colour
        income_ax.plot([t / 60.0 for t, _ in income], [v for _, v in income], color=ax_colour, linewidth=1.0,
                       linestyle="--", alpha=0.85, label=f"{label}: income" if single else None)
        named.append((level, colour))
    # The upper third of the panel holds the purchases' names.
    ax.set_ylim(0, max(top, 1) * 1.6)
    income_ax.set_ylim(bottom=0)
    mark_purchases(ax, named)
    ax.set_title(f"level {level_id}", loc="left", fontsize=10)
    ax.set_xlabel("minutes into the level")
    ax.set_ylabel("gold in hand (solid)")
    income_ax.set_ylabel("income, gold per minute over the last minute (dashed)")
    ax.grid(True, color="#DDDDDD", linewidth=0.5)
    lines, labels = ax.get_legend_handles_labels()
    lines2, labels2 = income_ax.get_legend_handles_labels()
    if single:
        ax.legend(lines + lines2, labels + labels2, loc="center left", fontsize=7, framealpha=0.9)
    else:  # a variant a colour, below the panel so it hides no line
        ax.legend(lines, labels, loc="upper center", bbox_to_anchor=(0.5, -0.16), fontsize=7,
                  ncol=2 if len(lines) > 4 else 1, frameon=False)


def gold_at(level, t):
    """The gold in hand just before time t (the last sample at or before it)."""
    return max((g for s, g in level["gold"] if s <= t), default=0)


def mark_purchases(ax, named):
    """A dot on the gold line at each purchase (a diamond for an unlock) and its name along
    the top of the panel, turned up; names that would overlap step aside, with a thin line back
    to their dot."""
    x0, x1 = ax.get_xlim()
    gap = (x1 - x0) * 0.0085
    label_top = ax.get_ylim()[1] * 0.985
    for level, colour in named:
        last_x = -1e9
        for p in sorted(level["purchases"], key=lambda p: p["time"]):
            x, y = p["time"] / 60.0, gold_at(level, p["time"])
            unlock = p["what"].startswith("unlock ")
            ax.plot([x], [y], marker="D" if unlock else "o", markersize=4 if unlock else 2.5, color=colour,
                    zorder=3)
            text_x = max(x, last_x + gap)
            last_x = text_x
            ax.annotate(p["what"], (x, y), xytext=(text_x, label_top), textcoords="data", rotation=90,
                        fontsize=5.5 if unlock else 4.5, color=colour, ha="center", va="top",
                        fontweight="bold" if unlock else "normal",
                        arrowprops={"arrowstyle": "-", "color": colour, "linewidth": 0.3, "alpha": 0.5})


def plot(paths, out):
    drawn = [run for path in paths for run in runs_of(path)]
    level_ids = sorted({lid for _, levels, _ in drawn for lid in levels})
    labels = list(dict.fromkeys(label for label, _, _ in drawn))
    colour_of = {label: COLOURS[i % len(COLOURS)] for i, label in enumerate(labels)}
    variants = len({label for label, _, faint in drawn if not faint})
    panel = 4.2 if variants <= 1 else 4.6 + 0.14 * ((variants + 1) // 2)
    fig, axes = plt.subplots(len(level_ids), 1, figsize=(12, panel * len(level_ids)), squeeze=False)
    for ax, level_id in zip(axes[:, 0], level_ids):
        draw_level(ax, level_id, drawn, colour_of)
    fig.tight_layout()
    stem = os.path.splitext(out)[0] if out.endswith((".svg", ".png")) else out
    fig.savefig(stem + ".svg", metadata={"Date": None})
    fig.savefig(stem + ".png", dpi=110)
    plt.close(fig)
    return stem


def main(argv):
    parser = argparse.ArgumentParser(description="Plots autoplay or sweep reports (PNG and SVG).")
    parser.add_argument("reports", nargs="+", help="autoplay --report files or one sweep report")
    parser.add_argument("--out", required=True, help="picture path; PATH.svg and PATH.png are written")
    args = parser.parse_args(argv)
    try:
        stem = plot(args.reports, args.out)
    except ReportError as error:
        print(error, file=sys.stderr)
        return 2
    print(f"wrote {stem}.svg and {stem}.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
