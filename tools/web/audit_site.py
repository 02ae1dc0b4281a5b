#!/usr/bin/env python3
"""Audits the built browser site with Lighthouse's mobile profile, served with gzip on 127.0.0.1,
and prints the median of several runs: the four category scores and the main metrics.

    tools/web/audit_site.py build/web/site --lighthouse build/lighthouse/node_modules/.bin/lighthouse

Run by `scripts/web --audit`, which installs the pinned Lighthouse first. Each run's full report is
kept as JSON in --reports. Chromium draws with SwiftShader, as the browser tests do, so the
figures are a software GPU's on this machine, comparable between two builds measured alike.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import serve_site  # noqa: E402

CHROMIUM = os.environ.get("STEPFALL_CHROMIUM", "/usr/bin/chromium")
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
# (audit, what it is called here, its unit as printed)
METRICS = (
    ("first-contentful-paint", "first contentful paint", "ms"),
    ("largest-contentful-paint", "largest contentful paint", "ms"),
    ("total-blocking-time", "total blocking time", "ms"),
    ("interactive", "time to interactive", "ms"),
    ("speed-index", "speed index", "ms"),
    ("cumulative-layout-shift", "cumulative layout shift", ""),
    # What the page fetched while Lighthouse watched it load (no touch comes), and how much was music.
    ("bytes", "bytes fetched", "bytes"),
    ("music bytes", "of them music", "bytes"),
)
# One run on a loaded two-core machine takes about a minute; a run past this is stuck.
RUN_SECONDS = 300


def audit_once(lighthouse, address, report, profile):
    flags = " ".join(["--headless=new", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
                      "--enable-unsafe-swiftshader", "--no-first-run", f"--user-data-dir={profile}"])
    command = [lighthouse, address, "--output=json", f"--output-path={report}", "--quiet",
               "--form-factor=mobile", f"--only-categories={','.join(CATEGORIES)}", f"--chrome-flags={flags}"]
    subprocess.run(command, check=True, timeout=RUN_SECONDS, env={**os.environ, "CHROME_PATH": CHROMIUM},
                   stdin=subprocess.DEVNULL)
    result = json.loads(report.read_text(encoding="utf-8"))
    if result.get("runtimeError"):
        raise RuntimeError(f"lighthouse: {result['runtimeError'].get('message')}")
    scores = {name: round(100 * (result["categories"][name]["score"] or 0)) for name in CATEGORIES}
    metrics = {audit: result["audits"][audit]["numericValue"] for audit, _, _ in METRICS if audit in result["audits"]}
    requests = result["audits"]["network-requests"]["details"]["items"]
    metrics["bytes"] = sum(item.get("transferSize", 0) for item in requests)
    metrics["music bytes"] = sum(item.get("transferSize", 0) for item in requests if "/music/" in item["url"])
    failing = [audit["title"] for name in ("accessibility", "best-practices", "seo")
               for reference in result["categories"][name]["auditRefs"] if reference["weight"] > 0
               for audit in [result["audits"][reference["id"]]] if audit["score"] is not None and audit["score"] < 1]
    return scores, metrics, failing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", type=Path, help="the built site, build/web/site")
    parser.add_argument("--lighthouse", type=Path, required=True, help="the lighthouse program")
    parser.add_argument("--runs", type=int, default=3, help="runs to take the median of (default 3)")
    parser.add_argument("--reports", type=Path, default=Path("build/web/audit"), help="folder for each run's report")
    args = parser.parse_args()
    if not (args.site / "index.html").is_file():
        sys.exit(f"audit_site: {args.site} has no index.html; build it with scripts/web")
    if not args.lighthouse.is_file():
        sys.exit(f"audit_site: no lighthouse at {args.lighthouse}; scripts/web --audit installs it")
    args.reports.mkdir(parents=True, exist_ok=True)
    server = serve_site.serve_in_background(args.site, use_gzip=True)
    address = "http://127.0.0.1:%d/" % server.server_address[1]
    runs = []
    try:
        for run in range(1, args.runs + 1):
            with tempfile.TemporaryDirectory(prefix="stepfall-audit-") as profile:
                scores, metrics, failing = audit_once(str(args.lighthouse), address, args.reports / f"run-{run}.json",
                                                      profile)
            runs.append((scores, metrics))
            print(f"audit: run {run}: " + ", ".join(f"{name} {score}" for name, score in scores.items()), flush=True)
            for title in failing:
                print(f"audit:   not passed: {title}", flush=True)
    finally:
        server.shutdown()
    print(f"audit: Lighthouse mobile profile, median of {len(runs)} runs")
    for name in CATEGORIES:
        print(f"  {name:<26} {statistics.median(scores[name] for scores, _ in runs):>8.0f}")
    for audit, label, unit in METRICS:
        value = statistics.median(metrics[audit] for _, metrics in runs)
        print(f"  {label:<26} {value:>8.0f} {unit}" if unit else f"  {label:<26} {value:>8.3f}")


if __name__ == "__main__":
    main()
