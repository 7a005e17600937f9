"""Builds Vorn's built-in English lists (data/) from pinned public sources."""
