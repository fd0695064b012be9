import { render } from 'preact';
import { App } from './shell/App';
import './shell/tabs.css';
import './shell/styles.css';
import './shell/controls.css';

const root = document.getElementById('root');
if (root) render(<App />, root);
