"""Road situations seen from above."""
ALL = {}
