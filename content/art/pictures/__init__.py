"""Picture sources, one module per screen."""
