#!/usr/bin/python3
"""Reference for Delta T near today, made once with ERFA (python3-erfa).

TT - UTC = 32.184 s + (TAI - UTC), the leap-second count of erfa.dat. Delta T is TT - UT1,
and UTC is kept within 0.9 s of UT1, so Delta T lies within 0.9 s of the tabulated value on
every date the leap-second table covers (ERFA flags later years as dubious: none is listed).

Rows: Julian day of 0 h UTC on the 1st of January, April, July and October from 1996, and
TT - UTC in seconds. Run from this folder:
  /usr/bin/python3 make_delta_t_reference.py > delta_t_reference.txt
"""
import warnings

import erfa


def main():
    print("# jd_utc tt_minus_utc_s  (Delta T = TT - UT1 lies within 0.9 s of it)")
    print(f"# made by make_delta_t_reference.py with ERFA {erfa.__version__}")
    warnings.simplefilter("error", erfa.ErfaWarning)
    for year in range(1996, 2027):
        for month in (1, 4, 7, 10):
            djm0, djm = erfa.cal2jd(year, month, 1)
            try:
                tai_utc = erfa.dat(year, month, 1, 0.0)
            except erfa.ErfaWarning:
                continue  # beyond the leap-second table
            print(f"{djm0 + djm:.1f} {32.184 + tai_utc:.3f}")


if __name__ == "__main__":
    main()
