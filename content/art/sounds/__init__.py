"""Sound sources, one module per group."""
